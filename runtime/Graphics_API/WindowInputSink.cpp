#include "runtime/Graphics_API/WindowInputSink.h"

#include <string>

#include "runtime/IO/InputSeam.h"
#include "runtime/IO/InputStateSeam.h"
#include "runtime/Main/RunnerGlobals.h"
#include "runtime/Run/RunCommands.h"

namespace {

// Appends a code point to the keyboard string as UTF-8; backspace takes the
// last character off.
void AppendToKeyboardString(uint32_t codePoint) {
  std::string text = IO_GetKeyboardString();
  if (codePoint == 8) {
    while (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80) text.pop_back();
    if (!text.empty()) text.pop_back();
  } else if (codePoint >= 32 && codePoint < 0x110000) {
    if (codePoint < 0x80) {
      text += char(codePoint);
    } else if (codePoint < 0x800) {
      text += char(0xC0 | (codePoint >> 6));
      text += char(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
      text += char(0xE0 | (codePoint >> 12));
      text += char(0x80 | ((codePoint >> 6) & 0x3F));
      text += char(0x80 | (codePoint & 0x3F));
    } else {
      text += char(0xF0 | (codePoint >> 18));
      text += char(0x80 | ((codePoint >> 12) & 0x3F));
      text += char(0x80 | ((codePoint >> 6) & 0x3F));
      text += char(0x80 | (codePoint & 0x3F));
    }
  }
  IO_SetKeyboardString(text.c_str());
}

// Forwards to the input state that exists until the input module brings
// per-key states, the wheel and the gamepads.
class StateInputSink final : public WindowInputSink {
 public:
  void KeyDown(int32_t virtualKey, bool) override {
    IO_SetKeyboardKey(virtualKey);
    IO_SetLastKey(virtualKey);
  }
  void KeyUp(int32_t virtualKey, uint32_t) override {
    if (IO_GetKeyboardKey() == virtualKey) IO_SetKeyboardKey(0);
  }
  void Character(uint32_t codePoint) override {
    IO_SetLastChar(int32_t(codePoint));
    AppendToKeyboardString(codePoint);
  }
  void MouseButtonDown(int32_t button, int32_t, int32_t) override {
    IO_SetMouseButton(button, 0);
    IO_SetMouseLastButton(button, 0);
  }
  // The button state keeps its last value until the input module tracks
  // releases.
  void MouseButtonUp(int32_t, int32_t, int32_t) override {}
  bool MouseWheel(bool, uint32_t) override { return false; }
  void ClearKeysAndButtons() override { IO_ClearAll(); }
  void DevicesChanged() override {}
  void PauseRequested() override {}
  void EndLaunchedGame() override { EndGame(0, 0); }
};

StateInputSink defaultSink;
WindowInputSink* currentSink = &defaultSink;

}  // namespace

WindowInputSink& Window_InputSink() { return *currentSink; }

void Window_SetInputSink(WindowInputSink* sink) { currentSink = sink != nullptr ? sink : &defaultSink; }
