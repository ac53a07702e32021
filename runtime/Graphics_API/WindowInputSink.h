// Where the window procedure hands keyboard and mouse input.
//
// The input module owns key states, the keyboard string and the mouse
// buttons; the window procedure only reports what happened. The default
// sink writes the input module's pending state; tests install a recording
// sink.
#pragma once

#include <cstdint>

// Key-up modifier states, as the input layer takes them.
enum : uint32_t { KEYUP_SHIFT = 1, KEYUP_ALT = 2, KEYUP_CTRL = 4 };

class WindowInputSink {
 public:
  virtual ~WindowInputSink() = default;
  virtual void KeyDown(int32_t virtualKey, bool repeat) = 0;
  virtual void KeyUp(int32_t virtualKey, uint32_t modifierStates) = 0;
  virtual void Character(uint32_t codePoint) = 0;
  // Buttons 1 left, 2 right, 3 middle, at the client position.
  virtual void MouseButtonDown(int32_t button, int32_t x, int32_t y) = 0;
  virtual void MouseButtonUp(int32_t button, int32_t x, int32_t y) = 0;
  // The pointer moved to the client position.
  virtual void MouseMoved(int32_t, int32_t) {}
  // True when the input layer took the wheel movement.
  virtual bool MouseWheel(bool up, uint32_t keyStates) = 0;
  // Focus moved to or from the application: every key and button released.
  virtual void ClearKeysAndButtons() = 0;
  // A device arrived or left: joysticks and gamepads are looked for again.
  virtual void DevicesChanged() = 0;
  // The application lost the foreground: the platform's pause event is
  // raised at the next step.
  virtual void PauseRequested() = 0;
  // Alt+F4 while a game started by another game runs: that game ends.
  virtual void EndLaunchedGame() = 0;
};

// The sink in force (never null); null restores the default sink.
WindowInputSink& Window_InputSink();
void Window_SetInputSink(WindowInputSink* sink);
