#include "runtime/IO/PointerDeviceSeam.h"

#include "runtime/Support/Console.h"

namespace {

struct DevicePosition {
  int32_t x = 0;
  int32_t y = 0;
};
DevicePosition positions[kPointerDeviceCount];
VirtualKeyEntry virtualKeys[kVirtualKeyCount];

bool ValidDevice(int32_t device) { return device >= 0 && device < kPointerDeviceCount; }

bool NoButtons() {
  static bool logged = false;
  if (!logged) {
    DebugConsole->Output("Pointer buttons: the input module is not built yet\n");
    logged = true;
  }
  return false;
}

}  // namespace

int32_t IO_DeviceRawX(int32_t device) { return ValidDevice(device) ? positions[device].x : 0; }
int32_t IO_DeviceRawY(int32_t device) { return ValidDevice(device) ? positions[device].y : 0; }

void IO_SetDeviceRawPosition(int32_t device, int32_t x, int32_t y) {
  if (ValidDevice(device)) positions[device] = {x, y};
}

bool IO_DeviceButtonDown(int32_t, int32_t) { return NoButtons(); }
bool IO_DeviceButtonPressed(int32_t, int32_t) { return NoButtons(); }
bool IO_DeviceButtonReleased(int32_t, int32_t) { return NoButtons(); }

VirtualKeyEntry* IO_VirtualKeys() { return virtualKeys; }

float IO_TiltX() { return 0.0f; }
float IO_TiltY() { return 0.0f; }
float IO_TiltZ() { return 0.0f; }
bool IO_KeypadOpen() { return false; }
