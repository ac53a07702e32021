// libFuzzer entry point: the saved-game reader.
#include "runtime/Main/RunnerGlobals.h"
#include "runtime/Run/FrameLoop.h"
#include "tests/fuzz/GameLoadFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  HeadlessMode = true;
  GameChangeActive = true;  // a fatal report ends the game, not the process
  RunGameLoadInput(data, size);
  RunningRooms_Free();
  return 0;
}
