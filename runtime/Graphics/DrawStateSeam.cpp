#include "runtime/Graphics/DrawStateSeam.h"

DrawStateRecord DrawState = {0, -1, false};

namespace {

constexpr int32_t kDeviceCount = 10;
float mouseRoomX[kDeviceCount] = {};
float mouseRoomY[kDeviceCount] = {};

bool IsDevice(int32_t device) { return device >= 0 && device < kDeviceCount; }

}  // namespace

void MarkRenderStateDirty() { DrawState.renderStateDirty = true; }

float IO_DeviceMouseRoomX(int32_t device) { return IsDevice(device) ? mouseRoomX[device] : 0.0f; }

float IO_DeviceMouseRoomY(int32_t device) { return IsDevice(device) ? mouseRoomY[device] : 0.0f; }

void SetDeviceMouseRoomPositionForTesting(int32_t device, float x, float y) {
  if (!IsDevice(device)) return;
  mouseRoomX[device] = x;
  mouseRoomY[device] = y;
}
