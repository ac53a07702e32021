// What the pointer-device built-ins read of the input layer: the per-device
// window positions and button states of mouse and touch devices 0 to 9,
// the table of on-screen virtual keys, the tilt values and the keypad flag.
//
// SEAM: the input module is not built yet. Until it is, the positions and
// buttons are plain state that nothing feeds (tests set it), the
// virtual-key table is kept here, and tilt and keypad stay 0. The first
// button query logs that the input module is missing.
#pragma once

#include <cstdint>

constexpr int32_t kPointerDeviceCount = 10;
constexpr int32_t kVirtualKeyCount = 128;

// Window pixel position of device 0 to 9; 0 for any other device.
int32_t IO_DeviceRawX(int32_t device);
int32_t IO_DeviceRawY(int32_t device);
void IO_SetDeviceRawPosition(int32_t device, int32_t x, int32_t y);
// Button 1 left, 2 right, 3 middle of a device: held, went down this step,
// went up this step.
bool IO_DeviceButtonDown(int32_t device, int32_t button);
bool IO_DeviceButtonPressed(int32_t device, int32_t button);
bool IO_DeviceButtonReleased(int32_t device, int32_t button);

enum VirtualKeyFlags : uint16_t { VIRTUAL_KEY_IN_USE = 1, VIRTUAL_KEY_SHOWN = 2 };
struct VirtualKeyEntry {
  uint16_t flags;
  uint16_t index;
  int32_t x, y, right, bottom, width, height;
  int32_t state0, state1;
  int32_t keyCode;
  int32_t state2;
};
VirtualKeyEntry* IO_VirtualKeys();  // kVirtualKeyCount entries

float IO_TiltX();
float IO_TiltY();
float IO_TiltZ();
bool IO_KeypadOpen();
