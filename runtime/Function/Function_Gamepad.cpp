// The gamepad built-ins over the slot table and the mapping database. A bad
// slot index is never an error: it answers 0 (or the row's own text).
#include <iterator>
#include <string>

#include "runtime/Base/Value.h"
#include "runtime/Code/Arguments.h"
#include "runtime/Function/Function_Interaction.h"
#include "runtime/IO/Gamepad.h"
#include "runtime/IO/GamepadMapping.h"
#include "runtime/Support/Console.h"
#include "runtime/Support/Error.h"

namespace {

#define GAMEPAD_BUILTIN(name) \
  void name(ScriptValue& result, CInstance* /*self*/, CInstance* /*other*/, int32_t /*argc*/, ScriptValue* args)

constexpr char kOutOfRange[] = "device index out of range";

Gamepad* PadOf(ScriptValue* args) { return Gamepad_Get(KVGI32(args, 0)); }

// The rows that read the pads note once that the standard pads cannot be
// read, then go on.
void NoteMissingLayer() {
  if (!IsXInputLoaded()) XInput_ReportMissing();
}

using PadReading = double (*)(const Gamepad& pad, int32_t slot, ScriptValue* args);

template <PadReading Read, bool NeedsLayer>
GAMEPAD_BUILTIN(F_PadNumber) {
  if (NeedsLayer) NoteMissingLayer();
  const int32_t slot = KVGI32(args, 0);
  const Gamepad* pad = Gamepad_Get(slot);
  AssignValueReal(result, pad != nullptr ? Read(*pad, slot, args) : 0.0);
}

double IsConnected(const Gamepad& pad, int32_t, ScriptValue*) { return pad.connected ? 1.0 : 0.0; }
double Threshold(const Gamepad& pad, int32_t, ScriptValue*) { return pad.buttonThreshold; }
double DeadZone(const Gamepad& pad, int32_t, ScriptValue*) { return pad.axisDeadZone; }
double ButtonCount(const Gamepad& pad, int32_t, ScriptValue*) {
  return pad.connected ? double(pad.buttons.size()) : 0.0;
}
double AxisCount(const Gamepad& pad, int32_t, ScriptValue*) { return pad.connected ? double(pad.axes.size()) : 0.0; }
double ButtonDown(const Gamepad& pad, int32_t slot, ScriptValue* args) {
  return pad.ButtonDown(Gamepad_TranslateButton(slot, KVGI32(args, 1))) ? 1.0 : 0.0;
}
double ButtonPressed(const Gamepad& pad, int32_t slot, ScriptValue* args) {
  return pad.ButtonPressed(Gamepad_TranslateButton(slot, KVGI32(args, 1))) ? 1.0 : 0.0;
}
double ButtonReleased(const Gamepad& pad, int32_t slot, ScriptValue* args) {
  return pad.ButtonReleased(Gamepad_TranslateButton(slot, KVGI32(args, 1))) ? 1.0 : 0.0;
}
double ButtonValue(const Gamepad& pad, int32_t slot, ScriptValue* args) {
  return pad.ButtonValue(Gamepad_TranslateButton(slot, KVGI32(args, 1)));
}
double AxisValue(const Gamepad& pad, int32_t slot, ScriptValue* args) {
  return pad.AxisValue(Gamepad_TranslateAxis(slot, KVGI32(args, 1)));
}

GAMEPAD_BUILTIN(F_GamepadIsSupported) {
  (void)args;
  AssignValueBool(result, IsXInputLoaded());
}
GAMEPAD_BUILTIN(F_GamepadGetDeviceCount) {
  (void)args;
  AssignValueReal(result, Gamepad_Count());
}
GAMEPAD_BUILTIN(F_GamepadGetDescription) {
  const Gamepad* pad = PadOf(args);
  AssignValueString(result, pad != nullptr ? pad->description.c_str() : "");
}

// The threshold and dead-zone setters accept 0..1; anything else goes
// through the error dialog and changes nothing.
template <float Gamepad::*Setting>
void SetUnitSetting(ScriptValue& result, ScriptValue* args, const char* rangeError) {
  Gamepad* pad = PadOf(args);
  const float value = KVGF(args, 1);
  AssignValueReal(result, 0.0);
  if (pad == nullptr) return;
  if (value < 0.0f || value > 1.0f) {
    ShowErrorMessage(rangeError, false);
    return;
  }
  pad->*Setting = value;
}
GAMEPAD_BUILTIN(F_GamepadSetButtonThreshold) {
  SetUnitSetting<&Gamepad::buttonThreshold>(result, args, "Button threshold is outside the accepted range");
}
GAMEPAD_BUILTIN(F_GamepadSetAxisDeadzone) {
  SetUnitSetting<&Gamepad::axisDeadZone>(result, args, "Axis dead zone is outside the accepted range");
}

GAMEPAD_BUILTIN(F_GamepadHatCount) {
  const Gamepad* pad = PadOf(args);
  if (pad != nullptr) AssignValueReal(result, pad->connected ? double(pad->hats.size()) : 0.0);
}
GAMEPAD_BUILTIN(F_GamepadHatValue) {
  NoteMissingLayer();
  const Gamepad* pad = PadOf(args);
  if (pad != nullptr) AssignValueReal(result, pad->HatValue(KVGI32(args, 1)));
}
GAMEPAD_BUILTIN(F_GamepadRemoveMapping) {
  (void)result;
  if (Gamepad* pad = PadOf(args)) pad->RemoveMapping();
}
GAMEPAD_BUILTIN(F_GamepadTestMapping) {
  (void)result;
  Gamepad* pad = PadOf(args);
  const char* text = KVGS(args, 1);
  if (pad != nullptr) pad->SetMapping(text);
}
GAMEPAD_BUILTIN(F_GamepadGetMapping) {
  const Gamepad* pad = PadOf(args);
  if (pad == nullptr) {
    AssignValueString(result, kOutOfRange);
  } else if (pad->mapping == nullptr) {
    AssignValueString(result, "no mapping");
  } else {
    AssignValueString(result, GamepadMapping_ToString(*pad->mapping).c_str());
  }
}
GAMEPAD_BUILTIN(F_GamepadGetGuid) {
  const Gamepad* pad = PadOf(args);
  if (pad == nullptr) {
    AssignValueString(result, kOutOfRange);
  } else {
    AssignValueString(result, pad->guidText.empty() ? "none" : pad->guidText.c_str());
  }
}
GAMEPAD_BUILTIN(F_GamepadSetVibration) {
  NoteMissingLayer();
  Gamepad* pad = PadOf(args);
  const float left = KVGF(args, 1), right = KVGF(args, 2);
  if (pad != nullptr) pad->SetVibration(left, right);
  AssignValueReal(result, 0.0);
}
GAMEPAD_BUILTIN(F_AddMappingFromString) {
  (void)result;
  GamepadMapping_Add(KVGS(args, 0));
}
GAMEPAD_BUILTIN(F_AddMappingFromFile) { AssignValueReal(result, GamepadMapping_LoadFile(KVGS(args, 0))); }
GAMEPAD_BUILTIN(F_GetHardwareMappings) {
  (void)args;
  AssignValueString(result, GamepadMapping_ListAll().c_str());
}
GAMEPAD_BUILTIN(F_GamepadSetColour) {
  NoteMissingLayer();
  DebugConsole->Output("setting pad color to 0x%x\n", (KVGU32(args, 1) & 0xFFFFFF) + 0x1000000);
  AssignValueReal(result, 0.0);
}
GAMEPAD_BUILTIN(F_GamepadSetOption) {
  NoteMissingLayer();
  const int32_t slot = KVGI32(args, 0);
  Gamepad* pad = Gamepad_Get(slot);
  const char* name = args[1].kind == KIND_STRING ? KVGS(args, 1) : nullptr;
  ScriptValue* option = pad != nullptr && name != nullptr ? pad->FindOption(name) : nullptr;
  if (option != nullptr) CopyValue(*option, args[2]);
  else DebugConsole->Output("Failed to set option '%s' for gamepad %d.\n", name != nullptr ? name : "", slot);
  AssignValueBool(result, option != nullptr);
}
GAMEPAD_BUILTIN(F_GamepadGetOption) {
  NoteMissingLayer();
  const int32_t slot = KVGI32(args, 0);
  Gamepad* pad = Gamepad_Get(slot);
  const char* name = KVGS(args, 1);
  ScriptValue* option = pad != nullptr ? pad->FindOption(name) : nullptr;
  AssignValueUndefined(result);
  if (option != nullptr) CopyValue(result, *option);
  else DebugConsole->Output("Could not get option '%s' for gamepad %d.\n", name, slot);
}

const BuiltinRow kRows[] = {
    BUILTIN_ROW("gamepad_is_supported", 0, F_GamepadIsSupported),
    BUILTIN_ROW("gamepad_get_device_count", 0, F_GamepadGetDeviceCount),
    BUILTIN_ROW("gamepad_is_connected", 1, (F_PadNumber<IsConnected, false>)),
    BUILTIN_ROW("gamepad_get_description", 1, F_GamepadGetDescription),
    BUILTIN_ROW("gamepad_get_button_threshold", 1, (F_PadNumber<Threshold, false>)),
    BUILTIN_ROW("gamepad_set_button_threshold", 2, F_GamepadSetButtonThreshold),
    BUILTIN_ROW("gamepad_get_axis_deadzone", 1, (F_PadNumber<DeadZone, false>)),
    BUILTIN_ROW("gamepad_set_axis_deadzone", 2, F_GamepadSetAxisDeadzone),
    BUILTIN_ROW("gamepad_button_count", 1, (F_PadNumber<ButtonCount, false>)),
    BUILTIN_ROW("gamepad_button_check", 2, (F_PadNumber<ButtonDown, true>)),
    BUILTIN_ROW("gamepad_button_check_pressed", 2, (F_PadNumber<ButtonPressed, true>)),
    BUILTIN_ROW("gamepad_button_check_released", 2, (F_PadNumber<ButtonReleased, true>)),
    BUILTIN_ROW("gamepad_button_value", 2, (F_PadNumber<ButtonValue, true>)),
    BUILTIN_ROW("gamepad_axis_count", 1, (F_PadNumber<AxisCount, false>)),
    BUILTIN_ROW("gamepad_axis_value", 2, (F_PadNumber<AxisValue, true>)),
    BUILTIN_ROW("gamepad_hat_count", 1, F_GamepadHatCount),
    BUILTIN_ROW("gamepad_hat_value", 2, F_GamepadHatValue),
    BUILTIN_ROW("gamepad_remove_mapping", 1, F_GamepadRemoveMapping),
    BUILTIN_ROW("gamepad_test_mapping", 2, F_GamepadTestMapping),
    BUILTIN_ROW("gamepad_get_mapping", 1, F_GamepadGetMapping),
    BUILTIN_ROW("gamepad_get_guid", 1, F_GamepadGetGuid),
    BUILTIN_ROW("gamepad_set_vibration", 3, F_GamepadSetVibration),
    BUILTIN_ROW("gamepad_add_hardware_mapping_from_string", 1, F_AddMappingFromString),
    BUILTIN_ROW("gamepad_add_hardware_mapping_from_file", 1, F_AddMappingFromFile),
    BUILTIN_ROW("gamepad_get_hardware_mappings", 0, F_GetHardwareMappings),
    BUILTIN_ROW("gamepad_set_color", 2, F_GamepadSetColour),
    BUILTIN_ROW("gamepad_set_colour", 2, F_GamepadSetColour),
    BUILTIN_ROW("gamepad_set_option", 3, F_GamepadSetOption),
    BUILTIN_ROW("gamepad_get_option", 2, F_GamepadGetOption),
};

}  // namespace

void RegisterGamepadFunctions() {
  AddBuiltinRows(kRows, int32_t(std::size(kRows)));
  GamepadMapping_Clear();
  GamepadMapping_LoadAll();
  XInput_Load();
}
