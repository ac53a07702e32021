// The interaction family (keyboard, mouse, joysticks, dialogs, highscores,
// splash) and the gamepad family, and the entries compiled code and other
// families call directly.
#pragma once

#include <cstdint>

#include "runtime/Code/BuiltinFunctions.h"

// The key test of keyboard_check: 0 none held, 1 any held, 2..255 the key,
// any other value false. Compiled code calls it directly.
bool KeyboardCheck(int32_t key);
// The mouse tests of device 0..9: -1 any button, 0 none, 1..3 the button.
bool MouseCheckDevice(int32_t button, int32_t device);
bool MouseCheckDevicePressed(int32_t button, int32_t device);
bool MouseCheckDeviceReleased(int32_t button, int32_t device);

void RegisterInteractionFunctions();
// The dialog, highscore and splash rows of the interaction family.
void RegisterDialogFunctions();
// The gamepad family; fills the mapping database and starts the pads.
void RegisterGamepadFunctions();

// Reports "<built-in>() - wrong number of arguments" (not fatal).
void ReportWrongArgumentCount();

// A handler behind a count check: a call with another argument count than
// registered is reported and runs nothing, so a handler never reads an
// argument that was not passed.
template <int32_t Count, BuiltinFunction Handler>
void CountedBuiltin(ScriptValue& result, CInstance* self, CInstance* other, int32_t argc, ScriptValue* args) {
  if (argc != Count) {
    ReportWrongArgumentCount();
    return;
  }
  Handler(result, self, other, argc, args);
}

#define BUILTIN_ROW(name, count, handler) \
  BuiltinRow { name, CountedBuiltin<count, handler>, count }
