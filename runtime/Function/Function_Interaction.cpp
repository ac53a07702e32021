// The interaction family: keyboard and mouse built-ins, the legacy
// joysticks, and (Function_Dialog.cpp) the dialog, highscore and splash
// built-ins. Input built-ins never raise errors for bad device, key or
// button numbers: they answer false or 0.
#include "runtime/Function/Function_Interaction.h"

#include <iterator>
#include <string>

#include "host/input/Joysticks.h"
#include "host/input/Keyboard.h"
#include "host/win32/HostSleep.h"
#include "runtime/Base/Value.h"
#include "runtime/Code/Arguments.h"
#include "runtime/Code/BuiltinFunctions.h"
#include "runtime/IO/Input.h"
#include "runtime/IO/Joystick.h"
#include "runtime/Main/RunnerGlobals.h"
#include "runtime/Run/FrameLoop.h"
#include "runtime/Support/Error.h"

namespace {

constexpr int32_t vk_nokey = 0;
constexpr int32_t vk_anykey = 1;
constexpr int32_t mb_any = -1;
constexpr int32_t mb_none = 0;
constexpr int32_t kNumLock = 144;
constexpr int64_t kWaitSliceNanoseconds = 50'000'000;

#define INTERACTION_BUILTIN(name) \
  void name(ScriptValue& result, CInstance* /*self*/, CInstance* /*other*/, int32_t /*argc*/, ScriptValue* args)

using KeyFlagTest = bool (*)(int32_t key);

// The pattern every key test shares: 0 none set, 1 any set, 2..255 the key.
bool CheckKey(KeyFlagTest test, int32_t key) {
  if (key == vk_nokey || key == vk_anykey) {
    bool any = false;
    for (int32_t k = 0; k < INPUT_KEY_COUNT && !any; ++k) any = test(k);
    return key == vk_anykey ? any : !any;
  }
  return key > vk_anykey && key < INPUT_KEY_COUNT && test(key);
}

using ButtonFlagTest = bool (*)(int32_t button, int32_t device);

// -1 any button, 0 none, 1..3 that button; other values false.
bool CheckButton(ButtonFlagTest test, int32_t button, int32_t device) {
  if (button == mb_any || button == mb_none) {
    bool any = false;
    for (int32_t b = 1; b <= INPUT_MOUSE_BUTTONS; ++b) any = any || test(b, device);
    return button == mb_any ? any : !any;
  }
  return test(button, device);
}

// Waiting for input cannot end in a run without a player: headless runs and
// playback go on at once.
bool CanWaitForPlayer() { return !HeadlessMode && !IO_IsPlayingBack(); }

INTERACTION_BUILTIN(F_KeyboardCheck) { AssignValueBool(result, KeyboardCheck(KVGI32(args, 0))); }
INTERACTION_BUILTIN(F_KeyboardCheckPressed) { AssignValueBool(result, CheckKey(IO_KeyPressed, KVGI32(args, 0))); }
INTERACTION_BUILTIN(F_KeyboardCheckReleased) { AssignValueBool(result, CheckKey(IO_KeyReleased, KVGI32(args, 0))); }
INTERACTION_BUILTIN(F_KeyboardCheckDirect) { AssignValueBool(result, HostKeyboard_IsHeld(KVGI32(args, 0))); }

INTERACTION_BUILTIN(F_KeyboardClear) {
  const int32_t key = KVGI32(args, 0);
  ProcessMessages();
  IO_ClearKey(key);
  AssignValueReal(result, 0.0);
}
INTERACTION_BUILTIN(F_KeyboardGetMap) { AssignValueReal(result, IO_MapKey(KVGI32(args, 0))); }
INTERACTION_BUILTIN(F_KeyboardSetMap) {
  IO_SetKeyMap(KVGI32(args, 0), KVGI32(args, 1));
  AssignValueReal(result, 0.0);
}
INTERACTION_BUILTIN(F_KeyboardUnsetMap) {
  (void)args;
  IO_ResetKeyMap();
  AssignValueReal(result, 0.0);
}
INTERACTION_BUILTIN(F_KeyboardGetNumlock) {
  (void)args;
  AssignValueBool(result, HostKeyboard_NumLockOn());
}
INTERACTION_BUILTIN(F_KeyboardSetNumlock) {
  if (KVGB(args, 0) != HostKeyboard_NumLockOn()) {
    HostKeyboard_Inject(kNumLock, true);
    HostKeyboard_Inject(kNumLock, false);
  }
  AssignValueReal(result, 0.0);
}
INTERACTION_BUILTIN(F_KeyboardKeyPress) {
  HostKeyboard_Inject(KVGI32(args, 0), true);
  AssignValueReal(result, 0.0);
}
INTERACTION_BUILTIN(F_KeyboardKeyRelease) {
  HostKeyboard_Inject(KVGI32(args, 0), false);
  AssignValueReal(result, 0.0);
}
INTERACTION_BUILTIN(F_NoEffect) {
  (void)args;
  AssignValueReal(result, 0.0);
}
INTERACTION_BUILTIN(F_NoEffectNoResult) {
  (void)result;
  (void)args;
}
INTERACTION_BUILTIN(F_DeviceMouseDbclickEnable) {
  KVGB(args, 0);
  AssignValueReal(result, 0.0);
}

INTERACTION_BUILTIN(F_KeyboardWait) {
  (void)args;
  IO_SetLastKey(0);
  while (CanWaitForPlayer() && IO_GetPendingLastKey() == 0 && RunnerRunningState() != 0) {
    ProcessMessages();
    if (IO_GetPendingLastKey() == 0) HostSleepNanoseconds(kWaitSliceNanoseconds);
  }
  AssignValueReal(result, 0.0);
}

INTERACTION_BUILTIN(F_MouseWait) {
  (void)args;
  IO_SetPendingMouseLastButton(0);
  IO_SetMouseLastButton(0, 0);
  while (CanWaitForPlayer() && IO_GetPendingMouseLastButton() == 0 && RunnerRunningState() != 0) {
    ProcessMessages();
    if (IO_GetPendingMouseLastButton() == 0) HostSleepNanoseconds(kWaitSliceNanoseconds);
  }
  AssignValueReal(result, 0.0);
}

INTERACTION_BUILTIN(F_MouseCheckButton) { AssignValueBool(result, MouseCheckDevice(KVGI32(args, 0), 0)); }
INTERACTION_BUILTIN(F_MouseCheckButtonPressed) {
  AssignValueBool(result, MouseCheckDevicePressed(KVGI32(args, 0), 0));
}
INTERACTION_BUILTIN(F_MouseCheckButtonReleased) {
  AssignValueBool(result, MouseCheckDeviceReleased(KVGI32(args, 0), 0));
}
INTERACTION_BUILTIN(F_MouseClear) {
  const int32_t button = KVGI32(args, 0);
  ProcessMessages();
  if (button == mb_any) {
    for (int32_t b = 1; b <= INPUT_MOUSE_BUTTONS; ++b) IO_ClearMouseButton(b, 0);
  } else {
    IO_ClearMouseButton(button, 0);
  }
  AssignValueReal(result, 0.0);
}
INTERACTION_BUILTIN(F_MouseWheelUp) {
  (void)args;
  AssignValueBool(result, IO_WheelUp(0));
}
INTERACTION_BUILTIN(F_MouseWheelDown) {
  (void)args;
  AssignValueBool(result, IO_WheelDown(0));
}
INTERACTION_BUILTIN(F_IoClear) {
  (void)args;
  ProcessMessages();
  IO_ClearAll();
  AssignValueReal(result, 0.0);
}
INTERACTION_BUILTIN(F_IoHandle) {
  (void)args;
  ProcessMessages();
  AssignValueReal(result, 0.0);
}

// --- Joysticks ------------------------------------------------------------------

int32_t JoystickNumber(ScriptValue* args) { return KVGI32(args, 0) == 2 ? 1 : 0; }

INTERACTION_BUILTIN(F_JoystickExists) {
  HostJoystickReading reading;
  AssignValueBool(result, HostJoystick_Read(JoystickNumber(args), &reading));
}
INTERACTION_BUILTIN(F_JoystickName) {
  HostJoystickCaps caps;
  AssignValueString(result, HostJoystick_Caps(JoystickNumber(args), &caps) ? caps.name.c_str() : "");
}
INTERACTION_BUILTIN(F_JoystickAxes) {
  HostJoystickCaps caps;
  AssignValueReal(result, HostJoystick_Caps(JoystickNumber(args), &caps) ? caps.axes : 0);
}
INTERACTION_BUILTIN(F_JoystickButtons) {
  HostJoystickCaps caps;
  AssignValueReal(result, HostJoystick_Caps(JoystickNumber(args), &caps) ? caps.buttons : 0);
}
INTERACTION_BUILTIN(F_JoystickHasPov) {
  HostJoystickCaps caps;
  AssignValueBool(result, HostJoystick_Caps(JoystickNumber(args), &caps) && caps.hasPov);
}
INTERACTION_BUILTIN(F_JoystickCheckButton) {
  const int32_t button = KVGI32(args, 1);
  HostJoystickReading reading;
  const bool read = HostJoystick_Read(JoystickNumber(args), &reading);
  AssignValueBool(result, read && button >= 1 && button <= 32 && ((reading.buttons >> (button - 1)) & 1) != 0);
}
INTERACTION_BUILTIN(F_JoystickDirection) { AssignValueReal(result, JoystickDirection(KVGI32(args, 0))); }
INTERACTION_BUILTIN(F_JoystickPov) {
  HostJoystickReading reading;
  if (!HostJoystick_Read(JoystickNumber(args), &reading)) {
    AssignValueReal(result, -1.0);
    return;
  }
  const float degrees = float(reading.pov) / 100.0f;
  AssignValueReal(result, degrees > 360.0f ? -1.0 : double(degrees));
}

template <int32_t Axis>
INTERACTION_BUILTIN(F_JoystickAxis) {
  AssignValueReal(result, double(JoystickAxis(KVGI32(args, 0), Axis)));
}

constexpr BuiltinRow kRows[] = {
    BUILTIN_ROW("keyboard_check", 1, F_KeyboardCheck),
    BUILTIN_ROW("keyboard_check_pressed", 1, F_KeyboardCheckPressed),
    BUILTIN_ROW("keyboard_check_released", 1, F_KeyboardCheckReleased),
    BUILTIN_ROW("keyboard_check_direct", 1, F_KeyboardCheckDirect),
    BUILTIN_ROW("keyboard_clear", 1, F_KeyboardClear),
    BUILTIN_ROW("keyboard_get_map", 1, F_KeyboardGetMap),
    BUILTIN_ROW("keyboard_set_map", 2, F_KeyboardSetMap),
    BUILTIN_ROW("keyboard_unset_map", 0, F_KeyboardUnsetMap),
    BUILTIN_ROW("keyboard_get_numlock", 0, F_KeyboardGetNumlock),
    BUILTIN_ROW("keyboard_set_numlock", 1, F_KeyboardSetNumlock),
    BUILTIN_ROW("keyboard_key_press", 1, F_KeyboardKeyPress),
    BUILTIN_ROW("keyboard_key_release", 1, F_KeyboardKeyRelease),
    BUILTIN_ROW("keyboard_virtual_show", 4, F_NoEffect),
    BUILTIN_ROW("keyboard_virtual_hide", 0, F_NoEffect),
    BUILTIN_ROW("keyboard_virtual_status", 0, F_NoEffectNoResult),
    BUILTIN_ROW("keyboard_virtual_height", 0, F_NoEffectNoResult),
    BUILTIN_ROW("keyboard_wait", 0, F_KeyboardWait),
    BUILTIN_ROW("mouse_check_button", 1, F_MouseCheckButton),
    BUILTIN_ROW("mouse_check_button_pressed", 1, F_MouseCheckButtonPressed),
    BUILTIN_ROW("mouse_check_button_released", 1, F_MouseCheckButtonReleased),
    BUILTIN_ROW("mouse_clear", 1, F_MouseClear),
    BUILTIN_ROW("mouse_wheel_up", 0, F_MouseWheelUp),
    BUILTIN_ROW("mouse_wheel_down", 0, F_MouseWheelDown),
    BUILTIN_ROW("mouse_wait", 0, F_MouseWait),
    BUILTIN_ROW("io_clear", 0, F_IoClear),
    BUILTIN_ROW("io_handle", 0, F_IoHandle),
    BUILTIN_ROW("device_mouse_dbclick_enable", 1, F_DeviceMouseDbclickEnable),
    BUILTIN_ROW("browser_input_capture", 1, F_NoEffect),
    BUILTIN_ROW("gpio_clear", 1, F_NoEffect),
    BUILTIN_ROW("gpio_get", 1, F_NoEffectNoResult),
    BUILTIN_ROW("gpio_set", 2, F_NoEffect),
    BUILTIN_ROW("F_GPIO_Set_Function", 2, F_NoEffect),
    BUILTIN_ROW("gpio_set_mode", 2, F_NoEffect),
    BUILTIN_ROW("joystick_exists", 1, F_JoystickExists),
    BUILTIN_ROW("joystick_name", 1, F_JoystickName),
    BUILTIN_ROW("joystick_axes", 1, F_JoystickAxes),
    BUILTIN_ROW("joystick_buttons", 1, F_JoystickButtons),
    BUILTIN_ROW("joystick_has_pov", 1, F_JoystickHasPov),
    BUILTIN_ROW("joystick_check_button", 2, F_JoystickCheckButton),
    BUILTIN_ROW("joystick_direction", 1, F_JoystickDirection),
    BUILTIN_ROW("joystick_xpos", 1, F_JoystickAxis<0>),
    BUILTIN_ROW("joystick_ypos", 1, F_JoystickAxis<1>),
    BUILTIN_ROW("joystick_zpos", 1, F_JoystickAxis<2>),
    BUILTIN_ROW("joystick_rpos", 1, F_JoystickAxis<3>),
    BUILTIN_ROW("joystick_upos", 1, F_JoystickAxis<4>),
    BUILTIN_ROW("joystick_vpos", 1, F_JoystickAxis<5>),
    BUILTIN_ROW("joystick_pov", 1, F_JoystickPov),
};

}  // namespace

bool KeyboardCheck(int32_t key) { return CheckKey(IO_KeyDown, key); }
bool MouseCheckDevice(int32_t button, int32_t device) { return CheckButton(IO_MouseButtonDown, button, device); }
bool MouseCheckDevicePressed(int32_t button, int32_t device) {
  return CheckButton(IO_MouseButtonPressed, button, device);
}
bool MouseCheckDeviceReleased(int32_t button, int32_t device) {
  return CheckButton(IO_MouseButtonReleased, button, device);
}

void ReportWrongArgumentCount() {
  std::string text = CurrentBuiltinName != nullptr ? CurrentBuiltinName : "";
  text += "() - wrong number of arguments";
  ReportRuntimeError(text.c_str(), false);
}

void RegisterInteractionFunctions() {
  AddBuiltinRows(kRows, int32_t(std::size(kRows)));
  RegisterDialogFunctions();
}
