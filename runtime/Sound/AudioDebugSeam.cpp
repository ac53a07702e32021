#include "runtime/Sound/AudioDebugSeam.h"

#include "runtime/Support/Console.h"

namespace {

void SayNotBuiltOnce(bool& said, const char* what) {
  if (said) return;
  said = true;
  DebugConsole->Output("%s: not built yet, draws nothing\n", what);
}

}  // namespace

void DrawAudioDebug() {
  static bool said = false;
  SayNotBuiltOnce(said, "audio debug display");
}

void DrawAudioSyncGroupDebug() {
  static bool said = false;
  SayNotBuiltOnce(said, "audio sync group debug display");
}
