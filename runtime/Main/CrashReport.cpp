#include "runtime/Main/CrashReport.h"

#include <cstdint>

#include "host/win32/Process.h"
#include "runtime/Run/CurrentEvent.h"
#include "runtime/Support/Error.h"

namespace {

constexpr int kMaxReportedFrames = 256;

// Appends to a fixed buffer, dropping what does not fit; every operation is
// async-signal-safe.
class SafeTextWriter {
 public:
  SafeTextWriter(char* buffer, size_t size) : buffer_(buffer), size_(size) { Terminate(); }

  void Text(const char* text) {
    if (text == nullptr) return;
    while (*text != '\0' && length_ + 1 < size_) buffer_[length_++] = *text++;
    Terminate();
  }
  void Decimal(int64_t value) {
    char digits[24];
    int count = 0;
    uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    do {
      digits[count++] = static_cast<char>('0' + magnitude % 10);
      magnitude /= 10;
    } while (magnitude != 0);
    if (value < 0) digits[count++] = '-';
    Reversed(digits, count);
  }
  void Hex(uint64_t value, int minimumDigits) {
    static const char kDigits[] = "0123456789abcdef";
    char digits[17];
    int count = 0;
    do {
      digits[count++] = kDigits[value & 0xF];
      value >>= 4;
    } while (value != 0 || count < minimumDigits);
    Reversed(digits, count);
  }
  size_t Length() const { return length_; }

 private:
  void Reversed(const char* digits, int count) {
    char text[2] = {0, 0};
    while (count > 0) {
      text[0] = digits[--count];
      Text(text);
    }
  }
  void Terminate() {
    if (size_ > 0) buffer_[length_ < size_ ? length_ : size_ - 1] = '\0';
  }

  char* buffer_;
  size_t size_;
  size_t length_ = 0;
};

void WriteFrame(SafeTextWriter& writer, const StackTraceFrame& frame) {
  writer.Text(frame.name != nullptr ? frame.name : "");
  if (frame.line >= 0) {
    writer.Text(":");
    writer.Decimal(int64_t(frame.line) + 1);
  }
  writer.Text("\n");
}

void OnCrash(int signalNumber, const void* address) {
  static char report[16384];
  const size_t length = FormatCrashReport(report, sizeof(report), signalNumber, address, InnermostStackTraceFrame());
  HostWriteStdoutSafe(report, length);
  HostExitProcessSafe(1);
}

}  // namespace

size_t FormatCrashReport(char* buffer, size_t size, int code, const void* address,
                         const StackTraceFrame* innermost) {
  SafeTextWriter writer(buffer, size);
  writer.Text("\nException detected during headless!\nTSL stack frame is!\n");
  int count = 0;
  for (const StackTraceFrame* frame = innermost; frame != nullptr && count < kMaxReportedFrames;
       frame = frame->previous, ++count) {
    WriteFrame(writer, *frame);
  }
  if (innermost != nullptr) {
    writer.Text("Failing function is\n");
    writer.Text(innermost->name != nullptr ? innermost->name : "");
    writer.Text("\n");
  }
  writer.Text("Exception happened code=");
  writer.Hex(static_cast<uint32_t>(code), 8);
  writer.Text(" address=0x");
  writer.Hex(reinterpret_cast<uintptr_t>(address), 1);
  writer.Text("\n");
  return writer.Length();
}

void InstallHeadlessCrashReport() { HostInstallCrashHandler(OnCrash); }
