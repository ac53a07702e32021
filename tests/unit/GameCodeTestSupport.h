// Sets up what compiled game code needs to run in a test, as the loader does
// once the game data is read: the built-ins, the global instance, and the
// game's variable and function links filled in by name.
#pragma once

#include "game/GameLink.h"
#include "game/GameVariables.h"
#include "runtime/Code/BuiltinFunctions.h"
#include "runtime/Function/Function_Graphics.h"
#include "runtime/Main/FunctionFamilies.h"
#include "runtime/Main/RunnerGlobals.h"
#include "runtime/Run/CurrentEvent.h"
#include "runtime/Variable/BuiltinVariables.h"

inline void PrepareGameCodeForTests() {
  InitBuiltinVariables();
  InitTSLFunctions();
  // The start-up registers the camera built-ins with the display.
  if (int index = -1; !FindFunctionIndex("camera_create", &index)) RegisterCameraFunctions();
  if (GlobalScope == nullptr) CreateGlobalObject(GAME_VARIABLE_COUNT);
  for (VariableSlotEntry* entry = GameVariableLinks; entry->name != nullptr; ++entry) {
    if (entry->id == -1) entry->id = FindBuiltinVariable(entry->name);
  }
  for (BuiltinFunctionLink* entry = GameFunctionLinks; entry->name != nullptr; ++entry) {
    FindFunctionIndex(entry->name, &entry->index);
  }
  GameStackTraceHead = &StackTraceHead;
}

// Points a link of the game's code at a test's own handler, registered under
// `fakeName` the first time: the game code then calls the fake.
inline void PointLinkAt(GameFunctionLink link, const char* fakeName, BuiltinFunction handler, int argc) {
  int index = -1;
  if (!FindFunctionIndex(fakeName, &index)) {
    AddBuiltinFunction(fakeName, handler, argc, 0);
    FindFunctionIndex(fakeName, &index);
  }
  GameFunctionLinks[link].index = index;
}
