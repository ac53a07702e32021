// The keyboard and mouse state that the built-in variables read and write.
//
// Stand-in until the input module arrives: the values are plain state that
// only these operations change (no device feeds them yet).
#pragma once

#include <cstdint>

constexpr int32_t INPUT_MOUSE_DEVICE_COUNT = 10;
constexpr int32_t INPUT_KEYBOARD_STRING_LIMIT = 1024;  // characters

// Two button values per mouse device 0 to 9; getters answer 0 for other
// devices, setters accept only the values 1 to 3 on devices 0 to 9.
int32_t IO_GetMouseLastButton(int32_t device);
void IO_SetMouseLastButton(int32_t value, int32_t device);
int32_t IO_GetMouseButton(int32_t device);
void IO_SetMouseButton(int32_t value, int32_t device);

// The key code; codes above 255 are ignored.
int32_t IO_GetKeyboardKey();
void IO_SetKeyboardKey(int32_t code);
// The last key code; the setter also sets this frame's copy and clears the
// current key.
int32_t IO_GetLastKey();
void IO_SetLastKey(int32_t code);
// The last character (a code point).
int32_t IO_GetLastChar();
void IO_SetLastChar(int32_t codePoint);
// The typed text (UTF-8), at most 1,024 characters; null sets no text.
const char* IO_GetKeyboardString();
void IO_SetKeyboardString(const char* text);
