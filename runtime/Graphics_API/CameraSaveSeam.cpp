#include "runtime/Graphics_API/CameraSaveSeam.h"

#include "runtime/Buffer/SaveFields.h"
#include "runtime/Support/Console.h"

namespace {

void LogOnce() {
  static bool logged = false;
  if (logged) return;
  logged = true;
  DebugConsole->Output("The camera manager is not built yet: saved games hold no cameras\n");
}

}  // namespace

void CameraManager_Write(IBuffer& buffer) {
  LogOnce();
  WriteSaveS32(buffer, 0);
}

bool CameraManager_SkipSaved(IBuffer& buffer) {
  int32_t count = 0;
  if (!ReadSaveS32(buffer, count) || count < 0 || int64_t(count) > buffer.BytesLeft() / 4) return false;
  for (int32_t i = 0; i < count; ++i) {
    int32_t used = 0;
    if (!ReadSaveS32(buffer, used) || used != 0) return false;
  }
  return true;
}

bool CameraManager_Read(IBuffer& buffer) {
  LogOnce();
  return CameraManager_SkipSaved(buffer);
}
