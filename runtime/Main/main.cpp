// The process entry of the runner. Start-up is staged; until the game data
// file loader lands it reads the command line, finds the data file and
// reports when there is none.
#include <cstdio>
#include <cstring>
#include <string>

#include "runtime/Main/Startup.h"

int main(int argc, char** argv) {
  return RunnerMain(argc, argv);
}
