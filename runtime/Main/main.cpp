// The process entry of the runner: hands the compiled game's link over to
// the runtime, then runs the runner's lives.
#include "game/GameLink.h"
#include "runtime/Main/Startup.h"
#include "runtime/Run/GameCodeLink.h"

int main(int argc, char** argv) {
  SetGameCodeLinkFiller(FillGameCodeLink);
  return RunnerMain(argc, argv);
}
