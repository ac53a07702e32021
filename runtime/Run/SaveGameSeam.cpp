#include "runtime/Run/SaveGameSeam.h"

#include "runtime/Support/Console.h"

namespace {

void SayNotBuilt() {
  static bool said = false;
  if (said) return;
  said = true;
  DebugConsole->Output("Saved games are not built yet: game_save and game_load do nothing\n");
}

}  // namespace

void SaveGame(const char*) { SayNotBuilt(); }

bool SaveGameToBuffer(int32_t) {
  SayNotBuilt();
  return false;
}

void LoadGame(const char*) { SayNotBuilt(); }

bool QueueGameLoad(int32_t) {
  SayNotBuilt();
  return false;
}
