#include "runtime/IO/VirtualKeySaveSeam.h"

#include "runtime/Buffer/SaveFields.h"
#include "runtime/Support/Console.h"

namespace {

constexpr int32_t kVirtualKeyTag = 852;
constexpr int kRecordShorts = 2;
constexpr int kRecordWords = 10;
constexpr int64_t kRecordBytes = kRecordShorts * 2 + kRecordWords * 4;

void LogOnce() {
  static bool logged = false;
  if (logged) return;
  logged = true;
  DebugConsole->Output("Virtual keys are not built yet: saved games hold none\n");
}

}  // namespace

void VirtualKey_Save(IBuffer& buffer) {
  LogOnce();
  WriteSaveS32(buffer, kVirtualKeyTag);
  WriteSaveS32(buffer, 0);
}

bool VirtualKey_SkipSaved(IBuffer& buffer) {
  int32_t tag = 0;
  int32_t count = 0;
  if (!ReadSaveS32(buffer, tag) || tag != kVirtualKeyTag || !ReadSaveS32(buffer, count)) return false;
  if (count < 0 || int64_t(count) > buffer.BytesLeft() / kRecordBytes) return false;
  double skipped = 0.0;
  for (int32_t i = 0; i < count; ++i) {
    for (int s = 0; s < kRecordShorts; ++s) {
      if (!ReadSaveNumber(buffer, eBuffer_S16, skipped)) return false;
    }
    for (int w = 0; w < kRecordWords; ++w) {
      if (!ReadSaveNumber(buffer, eBuffer_S32, skipped)) return false;
    }
  }
  return true;
}

bool VirtualKey_Load(IBuffer& buffer) {
  LogOnce();
  return VirtualKey_SkipSaved(buffer);
}
