#include "runtime/Graphics_API/WindowInputSink.h"

#include "runtime/Extension/PlatformServices.h"
#include "runtime/IO/Gamepad.h"
#include "runtime/IO/Input.h"
#include "runtime/IO/Joystick.h"
#include "runtime/Main/RunnerGlobals.h"
#include "runtime/Run/RunCommands.h"

namespace {

// The window's messages written into the input module's pending state.
class InputModuleSink final : public WindowInputSink {
 public:
  void KeyDown(int32_t virtualKey, bool repeat) override { IO_OnKeyDown(virtualKey, repeat); }
  void KeyUp(int32_t virtualKey, uint32_t) override { IO_OnKeyUp(virtualKey); }
  void Character(uint32_t codePoint) override { IO_OnChar(int32_t(codePoint)); }
  void MouseButtonDown(int32_t button, int32_t x, int32_t y) override { IO_OnMouseDown(button, x, y); }
  void MouseButtonUp(int32_t button, int32_t x, int32_t y) override { IO_OnMouseUp(button, x, y); }
  void MouseMoved(int32_t x, int32_t y) override { IO_OnMouseMove(x, y); }
  bool MouseWheel(bool up, uint32_t) override {
    if (up) {
      IO_OnWheelUp();
    } else {
      IO_OnWheelDown();
    }
    return true;
  }
  void ClearKeysAndButtons() override {
    IO_ClearKeys();
    IO_ClearMouseDevice(0);
  }
  void DevicesChanged() override {
    Joystick_RequestDetect();
    Gamepad_CheckConnections();
  }
  void PauseRequested() override { OSPause_Register(); }
  void EndLaunchedGame() override { EndGame(0, 0); }
};

InputModuleSink defaultSink;
WindowInputSink* currentSink = &defaultSink;

}  // namespace

WindowInputSink& Window_InputSink() { return *currentSink; }

void Window_SetInputSink(WindowInputSink* sink) { currentSink = sink != nullptr ? sink : &defaultSink; }
