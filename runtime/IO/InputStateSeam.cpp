#include "runtime/IO/InputStateSeam.h"

#include <string>

namespace {

constexpr int32_t kLowestButton = 1;
constexpr int32_t kHighestButton = 3;
constexpr int32_t kHighestKeyCode = 255;

int32_t mouseLastButton[INPUT_MOUSE_DEVICE_COUNT] = {};
int32_t mouseButton[INPUT_MOUSE_DEVICE_COUNT] = {};
int32_t keyboardKey = 0;
int32_t lastKey = 0;
int32_t lastKeyThisFrame = 0;
int32_t lastChar = 0;
std::string keyboardString;

bool IsMouseDevice(int32_t device) { return device >= 0 && device < INPUT_MOUSE_DEVICE_COUNT; }
bool IsButton(int32_t value) { return value >= kLowestButton && value <= kHighestButton; }

// The byte length of the first `limit` UTF-8 characters of the text.
size_t CharacterPrefixLength(const std::string& text, int32_t limit) {
  int32_t characters = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const bool startsCharacter = (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80;
    if (startsCharacter && characters++ == limit) return i;
  }
  return text.size();
}

}  // namespace

int32_t IO_GetMouseLastButton(int32_t device) { return IsMouseDevice(device) ? mouseLastButton[device] : 0; }

void IO_SetMouseLastButton(int32_t value, int32_t device) {
  if (IsMouseDevice(device) && IsButton(value)) mouseLastButton[device] = value;
}

int32_t IO_GetMouseButton(int32_t device) { return IsMouseDevice(device) ? mouseButton[device] : 0; }

void IO_SetMouseButton(int32_t value, int32_t device) {
  if (IsMouseDevice(device) && IsButton(value)) mouseButton[device] = value;
}

int32_t IO_GetKeyboardKey() { return keyboardKey; }

void IO_SetKeyboardKey(int32_t code) {
  if (code <= kHighestKeyCode) keyboardKey = code;
}

int32_t IO_GetLastKey() { return lastKey; }

void IO_SetLastKey(int32_t code) {
  lastKey = code;
  lastKeyThisFrame = code;
  keyboardKey = 0;
}

int32_t IO_GetLastChar() { return lastChar; }

void IO_SetLastChar(int32_t codePoint) { lastChar = codePoint; }

const char* IO_GetKeyboardString() { return keyboardString.c_str(); }

void IO_SetKeyboardString(const char* text) {
  keyboardString = text != nullptr ? text : "";
  keyboardString.resize(CharacterPrefixLength(keyboardString, INPUT_KEYBOARD_STRING_LIMIT));
}
