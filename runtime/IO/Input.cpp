#include "runtime/IO/Input.h"

#include <cstring>
#include <string>

#include "host/input/Joysticks.h"
#include "host/input/Keyboard.h"
#include "host/win32/Window.h"
#include "runtime/Base/Random.h"
#include "runtime/Base/Utf8.h"
#include "runtime/Graphics_API/WindowViews.h"
#include "runtime/IO/Gamepad.h"
#include "runtime/IO/Gesture.h"
#include "runtime/IO/VirtualKey.h"
#include "runtime/Main/CommandLine.h"
#include "runtime/Room/Room.h"

InputState Input = {};
PendingInputState PendingInput = {};
PointerRecord PointerTable[INPUT_POINTER_COUNT] = {};
PointerRecord PointerTableCopy[INPUT_POINTER_COUNT] = {};

namespace {

constexpr int32_t kBackspace = 8;
constexpr int32_t kFirstPrintable = 32;
constexpr int32_t kLeftShift = 160;
constexpr int32_t kRightShift = 161;

int32_t keyMap[INPUT_KEY_COUNT];
// The number of characters of both string buffers.
int32_t stringLength = 0;
bool firstStep = true;
std::string keyboardStringText;

bool IsKey(int32_t key) { return key >= 0 && key < INPUT_KEY_COUNT; }
bool IsDevice(int32_t device) { return device >= 0 && device < INPUT_MOUSE_DEVICE_COUNT; }
bool IsButton(int32_t button) { return button >= 1 && button <= INPUT_MOUSE_BUTTONS; }
size_t ButtonSlot(int32_t button, int32_t device) { return size_t(device * INPUT_MOUSE_BUTTONS + button - 1); }

void ClearButtonFlags(int32_t button, int32_t device) {
  const size_t slot = ButtonSlot(button, device);
  Input.mouseDown[slot] = Input.mousePressed[slot] = Input.mouseReleased[slot] = 0;
  if (device != 0) return;
  PendingInput.mouseDown[button - 1] = PendingInput.mousePressed[button - 1] = PendingInput.mouseReleased[button - 1] = 0;
}

void SetPointerZero(int32_t x, int32_t y, int32_t state) {
  PointerTable[0].x = x;
  PointerTable[0].y = y;
  PointerTable[0].refreshed = 0;
  PointerTable[0].state = state;
}

// Left and right Shift come from the system's key state: the key messages
// report only the shared code 16.
void PollSidedShift(int32_t key) {
  if (HostKeyboard_IsHeld(key)) {
    PendingInput.keyPressed[key] = Input.keyDown[key] == 0 ? 1 : 0;
    PendingInput.keyDown[key] = 1;
    PendingInput.keyReleased[key] = 0;
  } else {
    PendingInput.keyReleased[key] = Input.keyDown[key];
    PendingInput.keyDown[key] = 0;
    PendingInput.keyPressed[key] = 0;
  }
}

// On the first step the pending copy starts from whatever the game or the
// start-up put into the current one.
void CopyCurrentIntoPending() {
  PendingInput.lastChar = Input.lastChar;
  std::memcpy(PendingInput.keyboardString, Input.keyboardString, sizeof(Input.keyboardString));
  PendingInput.lastKey = Input.lastKey;
  PendingInput.keyboardKey = Input.keyboardKey;
  std::memcpy(PendingInput.keyDown, Input.keyDown, sizeof(Input.keyDown));
  std::memcpy(PendingInput.keyReleased, Input.keyReleased, sizeof(Input.keyReleased));
  std::memcpy(PendingInput.keyPressed, Input.keyPressed, sizeof(Input.keyPressed));
  PendingInput.mouseLastButton = Input.mouseLastButton[0];
  PendingInput.mouseButton = Input.mouseButton[0];
  std::memcpy(PendingInput.mouseDown, Input.mouseDown, INPUT_MOUSE_BUTTONS);
  std::memcpy(PendingInput.mouseReleased, Input.mouseReleased, INPUT_MOUSE_BUTTONS);
  std::memcpy(PendingInput.mousePressed, Input.mousePressed, INPUT_MOUSE_BUTTONS);
  PendingInput.wheelUp = Input.wheelUp[0];
  PendingInput.wheelDown = Input.wheelDown[0];
}

void TakePendingState() {
  if (firstStep) {
    firstStep = false;
    CopyCurrentIntoPending();
  }
  HostDisplay_GetGlobalMouse(&Input.cursorX, &Input.cursorY);
  Input.deviceX[0] = Input.windowMouseX = PendingInput.x;
  Input.deviceY[0] = Input.windowMouseY = PendingInput.y;
  PointerTable[0].x = PendingInput.x;
  PointerTable[0].y = PendingInput.y;
  PointerTable[0].refreshed = 0;
  PollSidedShift(kLeftShift);
  PollSidedShift(kRightShift);

  Input.lastChar = PendingInput.lastChar;
  std::memcpy(Input.keyboardString, PendingInput.keyboardString, sizeof(Input.keyboardString));
  Input.lastKey = PendingInput.lastKey;
  Input.keyboardKey = PendingInput.keyboardKey;
  std::memcpy(Input.keyDown, PendingInput.keyDown, sizeof(Input.keyDown));
  for (int32_t key = 0; key < INPUT_KEY_COUNT; ++key) {
    Input.keyPressed[key] |= PendingInput.keyPressed[key];
    Input.keyReleased[key] |= PendingInput.keyReleased[key];
  }
  Input.mouseLastButton[0] = PendingInput.mouseLastButton;
  Input.mouseButton[0] = PendingInput.mouseButton;
  std::memcpy(Input.mouseDown, PendingInput.mouseDown, INPUT_MOUSE_BUTTONS);
  Input.wheelUp[0] = PendingInput.wheelUp;
  Input.wheelDown[0] = PendingInput.wheelDown;
  for (int32_t b = 0; b < INPUT_MOUSE_BUTTONS; ++b) {
    Input.mousePressed[b] |= PendingInput.mousePressed[b];
    Input.mouseReleased[b] |= PendingInput.mouseReleased[b];
  }

  std::memset(PendingInput.keyPressed, 0, sizeof(PendingInput.keyPressed));
  std::memset(PendingInput.keyReleased, 0, sizeof(PendingInput.keyReleased));
  std::memset(PendingInput.mousePressed, 0, sizeof(PendingInput.mousePressed));
  std::memset(PendingInput.mouseReleased, 0, sizeof(PendingInput.mouseReleased));
  PendingInput.wheelUp = PendingInput.wheelDown = 0;
}

void ClearStepFlags() {
  std::memset(Input.keyPressed, 0, sizeof(Input.keyPressed));
  std::memset(Input.keyReleased, 0, sizeof(Input.keyReleased));
  std::memset(Input.mousePressed, 0, sizeof(Input.mousePressed));
  std::memset(Input.mouseReleased, 0, sizeof(Input.mouseReleased));
  std::memset(Input.wheelUp, 0, sizeof(Input.wheelUp));
  std::memset(Input.wheelDown, 0, sizeof(Input.wheelDown));
}

void EmptyStrings() {
  Input.keyboardString[0] = 0;
  PendingInput.keyboardString[0] = 0;
  stringLength = 0;
}

// The pending string restarts when a character arrives with 1,023 or more
// characters in it: the new string begins with the element at position
// 1,023 of the old one, the last character of a 1,024-character string the
// game set. A string typed up to 1,023 characters holds its terminator
// there; carrying that would hide every later character behind it, so such
// a string restarts empty.
void RestartPendingString() {
  const int32_t carried = PendingInput.keyboardString[INPUT_KEYBOARD_STRING_LIMIT - 1];
  std::memset(PendingInput.keyboardString, 0, sizeof(PendingInput.keyboardString));
  PendingInput.keyboardString[0] = carried;
  stringLength = carried != 0 ? 1 : 0;
}

// A flag kind's test shared by keys 0 (none set) and 1 (any set).
bool CheckKeyFlags(const uint8_t* flags, int32_t key) {
  if (!IsKey(key)) return false;
  return flags[key] != 0;
}

}  // namespace

void IO_CopyPointerTable() { std::memcpy(PointerTableCopy, PointerTable, sizeof(PointerTable)); }

// --- Life cycle -------------------------------------------------------------

void IO_Init() {
  std::memset(PointerTableCopy, 0, sizeof(PointerTableCopy));
  IO_ClearAll();
  IO_ResetKeyMap();
  firstStep = true;
  if ((Settings.record || Settings.playback) && !Settings.recordPlaybackFile.empty()) {
    IO_OpenRecordFile(Settings.recordPlaybackFile.c_str());
  }
  SetRandomizeFixed(IO_InputIsScripted());
  VirtualKey_AllocTable();
}

void IO_StartStep() {
  ClearStepFlags();
  if (IO_IsPlayingBack()) {
    IO_PlaybackFrame();
  } else {
    TakePendingState();
    Gamepad_Poll();
    VirtualKey_Update();
  }
  IO_RecordFrame();
}

void IO_Shutdown() {
  Gesture_Shutdown();
  HostJoystick_CloseAll();
  Gamepad_Shutdown();
  XInput_Unload();
  IO_CloseRecordFile();
  VirtualKey_FreeTable();
}

void IO_ClearAll() {
  EmptyStrings();
  IO_ClearKeys();
  Input.mouseLastButton[0] = Input.mouseButton[0] = 0;
  PendingInput.mouseLastButton = PendingInput.mouseButton = 0;
  for (int32_t button = 1; button <= INPUT_MOUSE_BUTTONS; ++button) ClearButtonFlags(button, 0);
  Input.wheelUp[0] = Input.wheelDown[0] = 0;
  PendingInput.wheelUp = PendingInput.wheelDown = 0;
}

// --- Window messages ----------------------------------------------------------

void IO_OnKeyDown(int32_t key, bool repeat) {
  const int32_t k = IO_MapKey(key);
  if (!IsKey(k)) return;
  PendingInput.lastKey = k;
  PendingInput.previousKey = PendingInput.keyboardKey;
  PendingInput.keyboardKey = k;
  if (PendingInput.keyDown[k] == 0 && !repeat) PendingInput.keyPressed[k] = 1;
  PendingInput.keyDown[k] = 1;
}

void IO_OnKeyUp(int32_t key) {
  const int32_t k = IO_MapKey(key);
  if (!IsKey(k)) return;
  if (k == PendingInput.keyboardKey) {
    const int32_t previous = PendingInput.previousKey;
    const bool previousHeld = IsKey(previous) && previous != k && PendingInput.keyDown[previous] != 0;
    PendingInput.keyboardKey = previousHeld ? previous : 0;
  }
  PendingInput.keyDown[k] = 0;
  PendingInput.keyReleased[k] = 1;
}

void IO_OnChar(int32_t character) {
  PendingInput.lastChar = character;
  if (stringLength >= INPUT_KEYBOARD_STRING_LIMIT - 1) RestartPendingString();
  if (character == kBackspace) {
    if (PendingInput.keyboardString[0] != 0 && stringLength > 0) {
      --stringLength;
      PendingInput.keyboardString[stringLength] = 0;
    }
    return;
  }
  if (character >= kFirstPrintable) PendingInput.keyboardString[stringLength++] = character;
  PendingInput.keyboardString[stringLength] = 0;
}

void IO_OnMouseMove(int32_t x, int32_t y) {
  PendingInput.x = x;
  PendingInput.y = y;
}

void IO_OnMouseDown(int32_t button, int32_t x, int32_t y) {
  if (!IsButton(button)) return;
  PendingInput.mouseLastButton = PendingInput.mouseButton = button;
  if (PendingInput.mouseDown[button - 1] == 0) PendingInput.mousePressed[button - 1] = 1;
  PendingInput.mouseDown[button - 1] = 1;
  if (button == 1) SetPointerZero(x, y, POINTER_DOWN_STATE);
}

void IO_OnMouseUp(int32_t button, int32_t x, int32_t y) {
  PendingInput.mouseButton = 0;
  if (!IsButton(button)) return;
  PendingInput.mouseDown[button - 1] = 0;
  PendingInput.mousePressed[button - 1] = 0;
  PendingInput.mouseReleased[button - 1] = 1;
  if (button == 1) SetPointerZero(x, y, 0);
}

void IO_OnWheelUp() { PendingInput.wheelUp = 1; }
void IO_OnWheelDown() { PendingInput.wheelDown = 1; }

// --- Queries and setters ----------------------------------------------------------

bool IO_KeyDown(int32_t key) { return CheckKeyFlags(Input.keyDown, key); }
bool IO_KeyPressed(int32_t key) { return CheckKeyFlags(Input.keyPressed, key); }
bool IO_KeyReleased(int32_t key) { return CheckKeyFlags(Input.keyReleased, key); }

int32_t IO_MapKey(int32_t key) { return IsKey(key) ? keyMap[key] : key; }

void IO_SetKeyMap(int32_t key, int32_t to) {
  if (IsKey(key)) keyMap[key] = to;
}

void IO_ResetKeyMap() {
  for (int32_t key = 0; key < INPUT_KEY_COUNT; ++key) keyMap[key] = key;
}

void IO_ClearKey(int32_t key) {
  if (!IsKey(key)) return;
  Input.keyDown[key] = Input.keyPressed[key] = Input.keyReleased[key] = 0;
  PendingInput.keyDown[key] = PendingInput.keyPressed[key] = PendingInput.keyReleased[key] = 0;
}

void IO_ClearKeys() {
  Input.keyboardKey = Input.lastKey = Input.lastChar = 0;
  PendingInput.keyboardKey = PendingInput.lastKey = PendingInput.lastChar = 0;
  for (int32_t key = 0; key < INPUT_KEY_COUNT; ++key) IO_ClearKey(key);
}

int32_t IO_GetKey() { return Input.keyboardKey; }

void IO_SetKey(int32_t key) {
  if (IsKey(key)) Input.keyboardKey = key;
}

int32_t IO_GetLastKey() { return Input.lastKey; }

void IO_SetLastKey(int32_t key) {
  Input.lastKey = PendingInput.lastKey = key;
  PendingInput.keyboardKey = 0;
}

int32_t IO_GetPendingLastKey() { return PendingInput.lastKey; }

int32_t IO_GetLastChar() { return Input.lastChar; }

void IO_SetLastChar(int32_t character) { Input.lastChar = PendingInput.lastChar = character; }

const char* IO_GetKeyboardString() {
  keyboardStringText.clear();
  for (int32_t i = 0; i <= INPUT_KEYBOARD_STRING_LIMIT && Input.keyboardString[i] != 0; ++i) {
    char bytes[8] = {};
    char* cursor = bytes;
    EncodeUtf8Char(&cursor, uint32_t(Input.keyboardString[i]));
    keyboardStringText.append(bytes, size_t(cursor - bytes));
  }
  return keyboardStringText.c_str();
}

void IO_SetKeyboardString(const char* text) {
  if (text == nullptr) {
    EmptyStrings();
    return;
  }
  int32_t count = 0;
  while (count < INPUT_KEYBOARD_STRING_LIMIT && *text != 0) {
    Input.keyboardString[count++] = int32_t(ReadUtf8Char(&text));
  }
  Input.keyboardString[count] = 0;
  stringLength = count;
  std::memcpy(PendingInput.keyboardString, Input.keyboardString, sizeof(Input.keyboardString));
}

bool IO_MouseButtonDown(int32_t button, int32_t device) {
  return IsButton(button) && IsDevice(device) && Input.mouseDown[ButtonSlot(button, device)] != 0;
}

bool IO_MouseButtonPressed(int32_t button, int32_t device) {
  return IsButton(button) && IsDevice(device) && Input.mousePressed[ButtonSlot(button, device)] != 0;
}

bool IO_MouseButtonReleased(int32_t button, int32_t device) {
  return IsButton(button) && IsDevice(device) && Input.mouseReleased[ButtonSlot(button, device)] != 0;
}

int32_t IO_GetMouseButton(int32_t device) { return IsDevice(device) ? Input.mouseButton[device] : 0; }
int32_t IO_GetMouseLastButton(int32_t device) { return IsDevice(device) ? Input.mouseLastButton[device] : 0; }

void IO_SetMouseButton(int32_t button, int32_t device) {
  if (IsButton(button) && IsDevice(device)) Input.mouseButton[device] = button;
}

void IO_SetMouseLastButton(int32_t button, int32_t device) {
  if (IsButton(button) && IsDevice(device)) Input.mouseLastButton[device] = button;
}

int32_t IO_GetPendingMouseLastButton() { return PendingInput.mouseLastButton; }
void IO_SetPendingMouseLastButton(int32_t button) { PendingInput.mouseLastButton = button; }

bool IO_WheelUp(int32_t device) { return IsDevice(device) && Input.wheelUp[device] != 0; }
bool IO_WheelDown(int32_t device) { return IsDevice(device) && Input.wheelDown[device] != 0; }

void IO_ClearMouseButton(int32_t button, int32_t device) {
  if (IsButton(button) && IsDevice(device)) ClearButtonFlags(button, device);
}

void IO_ClearMouseDevice(int32_t device) {
  if (!IsDevice(device)) return;
  Input.mouseButton[device] = Input.mouseLastButton[device] = 0;
  for (int32_t button = 1; button <= INPUT_MOUSE_BUTTONS; ++button) ClearButtonFlags(button, device);
  Input.wheelUp[device] = Input.wheelDown[device] = 0;
  if (device != 0) return;
  PendingInput.mouseButton = PendingInput.mouseLastButton = 0;
  PendingInput.wheelUp = PendingInput.wheelDown = 0;
}

// --- Device positions -------------------------------------------------------------

int32_t GetDeviceRawX(int32_t device) { return IsDevice(device) ? Input.deviceX[device] : 0; }
int32_t GetDeviceRawY(int32_t device) { return IsDevice(device) ? Input.deviceY[device] : 0; }

void IO_SetDevicePosition(int32_t device, int32_t x, int32_t y) {
  if (!IsDevice(device)) return;
  Input.deviceX[device] = x;
  Input.deviceY[device] = y;
}

namespace {

void DeviceRoomPosition(int32_t device, int32_t* x, int32_t* y) {
  *x = Input.deviceX[device];
  *y = Input.deviceY[device];
  if (CurrentRoom() != nullptr) Views_WindowToRoom(Input.deviceX[device], Input.deviceY[device], x, y);
}

}  // namespace

float IO_DeviceMouseRoomX(int32_t device) {
  if (!IsDevice(device)) return 0.0f;
  int32_t x = 0, y = 0;
  DeviceRoomPosition(device, &x, &y);
  return float(x);
}

float IO_DeviceMouseRoomY(int32_t device) {
  if (!IsDevice(device)) return 0.0f;
  int32_t x = 0, y = 0;
  DeviceRoomPosition(device, &x, &y);
  return float(y);
}
