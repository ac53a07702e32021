// The keyboard and mouse state that every step reads.
//
// Window messages arrive at any time between steps and only write a
// pending copy of the state; IO_StartStep, first in the step, moves it into
// the current copy that the built-ins and event passes read, so one step
// sees one stable state. The same routine can instead replay each step's
// state from a file ("-playback") or write it to one ("-record").
//
// Main thread only; nothing here takes a lock.
#pragma once

#include <cstdint>

constexpr int32_t INPUT_KEY_COUNT = 256;
constexpr int32_t INPUT_MOUSE_DEVICE_COUNT = 10;
constexpr int32_t INPUT_MOUSE_BUTTONS = 3;
constexpr int32_t INPUT_KEYBOARD_STRING_LIMIT = 1024;  // characters
constexpr int32_t INPUT_POINTER_COUNT = 128;
// The bytes one step takes in a record file.
constexpr int32_t INPUT_RECORD_FRAME_SIZE = 5086;

// One entry of the pointer table: the left mouse button is pointer 0,
// state 0x80000003 while held and 0 when released.
struct PointerRecord {
  int32_t state;
  int32_t x, y;
  int32_t reserved;
  int32_t refreshed;  // set to 0 whenever x and y are refreshed
};
constexpr int32_t POINTER_DOWN_STATE = int32_t(0x80000003u);

// The current copy: what the built-ins and event passes read.
struct InputState {
  uint8_t keyDown[INPUT_KEY_COUNT];
  uint8_t keyPressed[INPUT_KEY_COUNT];
  uint8_t keyReleased[INPUT_KEY_COUNT];
  int32_t keyboardKey;
  int32_t lastKey;
  int32_t lastChar;
  int32_t keyboardString[INPUT_KEYBOARD_STRING_LIMIT + 1];  // code points, 0-terminated
  int32_t mouseLastButton[INPUT_MOUSE_DEVICE_COUNT];
  int32_t mouseButton[INPUT_MOUSE_DEVICE_COUNT];
  uint8_t mouseDown[INPUT_MOUSE_DEVICE_COUNT * INPUT_MOUSE_BUTTONS];  // device * 3 + button - 1
  uint8_t mouseReleased[INPUT_MOUSE_DEVICE_COUNT * INPUT_MOUSE_BUTTONS];
  uint8_t mousePressed[INPUT_MOUSE_DEVICE_COUNT * INPUT_MOUSE_BUTTONS];
  uint8_t wheelUp[INPUT_MOUSE_DEVICE_COUNT];
  uint8_t wheelDown[INPUT_MOUSE_DEVICE_COUNT];
  int32_t deviceX[INPUT_MOUSE_DEVICE_COUNT];  // window client pixels
  int32_t deviceY[INPUT_MOUSE_DEVICE_COUNT];
  int32_t windowMouseX, windowMouseY;
  int32_t cursorX, cursorY;  // screen position
};
extern InputState Input;

// The copy the message handlers write (device 0 only for the mouse).
struct PendingInputState {
  uint8_t keyDown[INPUT_KEY_COUNT];
  uint8_t keyPressed[INPUT_KEY_COUNT];
  uint8_t keyReleased[INPUT_KEY_COUNT];
  int32_t keyboardKey;
  int32_t previousKey;  // keyboard_key before the latest key went down
  int32_t lastKey;
  int32_t lastChar;
  int32_t keyboardString[INPUT_KEYBOARD_STRING_LIMIT + 1];
  int32_t mouseLastButton;
  int32_t mouseButton;
  uint8_t mouseDown[INPUT_MOUSE_BUTTONS];
  uint8_t mousePressed[INPUT_MOUSE_BUTTONS];
  uint8_t mouseReleased[INPUT_MOUSE_BUTTONS];
  uint8_t wheelUp, wheelDown;
  int32_t x, y;  // client position of the last mouse move
};
extern PendingInputState PendingInput;

// The pointer table the window writes, and the copy taken before each frame
// that the virtual keys read.
extern PointerRecord PointerTable[INPUT_POINTER_COUNT];
extern PointerRecord PointerTableCopy[INPUT_POINTER_COUNT];
void IO_CopyPointerTable();

// --- Life cycle -------------------------------------------------------------
// Start-up: clears the state, resets the key map, opens the record or
// playback file named on the command line (playback wins), and allocates the
// virtual keys.
void IO_Init();
// Once per step, before any event of the step.
void IO_StartStep();
// Gestures, joysticks and gamepads shut down, the record or playback file
// closed, virtual keys freed.
void IO_Shutdown();
// Strings, keys and device 0's buttons and wheel emptied in both copies.
void IO_ClearAll();

// --- Record and playback ----------------------------------------------------
// True while the state of each step comes from the playback file (also
// after the file ended: the live state is then never taken).
bool IO_IsPlayingBack();
// True under "-record" or "-playback": the random seed of randomize and the
// step time are fixed, so both runs compute the same game.
bool IO_InputIsScripted();
// Opens the file for playback ("rb") when the playback switch is on (which
// then turns recording off), else for recording ("w+b"); an open file is
// closed first. A file that does not open records or plays nothing.
void IO_OpenRecordFile(const char* fileName);
void IO_CloseRecordFile();
// After a live step: the step's state appended to the record file.
void IO_RecordFrame();
// In place of the live update: the next frame of the playback file read
// into the current copy. A short or damaged frame ends the playback with a
// message; the state then stays as the previous step left it.
void IO_PlaybackFrame();
// The layout of one record frame (little-endian, no header).
void IO_EncodeFrame(const InputState& state, uint8_t (&frame)[INPUT_RECORD_FRAME_SIZE]);
// False, leaving `state` as it was, when the frame holds values no live step
// can produce (flags other than 0 or 1, key codes or buttons out of range, a
// text without its terminating 0 or with an invalid character).
bool IO_DecodeFrame(const uint8_t (&frame)[INPUT_RECORD_FRAME_SIZE], InputState& state);

// --- Window messages (called by the window procedure) ----------------------
void IO_OnKeyDown(int32_t key, bool repeat);
void IO_OnKeyUp(int32_t key);
void IO_OnChar(int32_t character);
void IO_OnMouseMove(int32_t x, int32_t y);
void IO_OnMouseDown(int32_t button, int32_t x, int32_t y);
void IO_OnMouseUp(int32_t button, int32_t x, int32_t y);
void IO_OnWheelUp();
void IO_OnWheelDown();

// --- Queries and setters ----------------------------------------------------
bool IO_KeyDown(int32_t key);
bool IO_KeyPressed(int32_t key);
bool IO_KeyReleased(int32_t key);
int32_t IO_MapKey(int32_t key);
void IO_SetKeyMap(int32_t key, int32_t to);
void IO_ResetKeyMap();
void IO_ClearKey(int32_t key);
void IO_ClearKeys();
int32_t IO_GetKey();
void IO_SetKey(int32_t key);
int32_t IO_GetLastKey();
void IO_SetLastKey(int32_t key);
// The pending copy's last key (what the waiting built-ins watch).
int32_t IO_GetPendingLastKey();
int32_t IO_GetLastChar();
void IO_SetLastChar(int32_t character);
// UTF-8 text of the current string, valid until the next call.
const char* IO_GetKeyboardString();
// Null empties the string; at most 1,024 characters are kept.
void IO_SetKeyboardString(const char* text);

bool IO_MouseButtonDown(int32_t button, int32_t device);
bool IO_MouseButtonPressed(int32_t button, int32_t device);
bool IO_MouseButtonReleased(int32_t button, int32_t device);
int32_t IO_GetMouseButton(int32_t device);
int32_t IO_GetMouseLastButton(int32_t device);
void IO_SetMouseButton(int32_t button, int32_t device);
void IO_SetMouseLastButton(int32_t button, int32_t device);
// The pending copy's last button of device 0.
int32_t IO_GetPendingMouseLastButton();
void IO_SetPendingMouseLastButton(int32_t button);
bool IO_WheelUp(int32_t device);
bool IO_WheelDown(int32_t device);
void IO_ClearMouseButton(int32_t button, int32_t device);
void IO_ClearMouseDevice(int32_t device);

// --- Device positions -------------------------------------------------------
// The window position of device 0..9 (0 for others).
int32_t GetDeviceRawX(int32_t device);
int32_t GetDeviceRawY(int32_t device);
// Devices 1..9 are fed by other pointer sources; device 0 follows the mouse.
void IO_SetDevicePosition(int32_t device, int32_t x, int32_t y);
// The room position of device 0..9: through the views of the room drawn
// last while a room runs, else the window position itself.
float IO_DeviceMouseRoomX(int32_t device);
float IO_DeviceMouseRoomY(int32_t device);
