// The per-step input record of "-record" and "-playback": one fixed-size
// frame per step, little-endian, no header, flushed after every frame so a
// run that crashes keeps every step it finished.
#include <cstdio>
#include <cstring>
#include <type_traits>

#include "runtime/IO/Input.h"
#include "runtime/Main/CommandLine.h"
#include "runtime/Support/Console.h"

namespace {

constexpr uint32_t kHighestCodePoint = 0x10FFFF;

std::FILE* recordFile = nullptr;
// Set once the playback file ended or turned out damaged: nothing more is
// read, and the message is given once.
bool playbackFinished = false;
int32_t framesPlayed = 0;

// Walks the fields of a frame in their fixed order; the same walk writes
// and reads, so the two can never disagree on the layout.
class FrameCursor {
 public:
  explicit FrameCursor(uint8_t* bytes) : bytes_(bytes) {}
  size_t Offset() const { return offset_; }

  template <typename T>
  void Write(const T* values, size_t count) {
    for (size_t i = 0; i < count; ++i) PutLittleEndian(values[i]);
  }
  template <typename T>
  void Read(T* values, size_t count) {
    for (size_t i = 0; i < count; ++i) values[i] = GetLittleEndian<T>();
  }

 private:
  template <typename T>
  void PutLittleEndian(T value) {
    const auto bits = static_cast<std::make_unsigned_t<T>>(value);
    for (size_t i = 0; i < sizeof(T); ++i) bytes_[offset_++] = uint8_t(bits >> (8 * i));
  }
  template <typename T>
  T GetLittleEndian() {
    std::make_unsigned_t<T> bits = 0;
    for (size_t i = 0; i < sizeof(T); ++i) bits |= std::make_unsigned_t<T>(bytes_[offset_++]) << (8 * i);
    return static_cast<T>(bits);
  }

  uint8_t* bytes_;
  size_t offset_ = 0;
};

// The recorded fields in file order; `Visit` is Write or Read.
template <typename State, typename Visit>
void VisitFrameFields(State& state, Visit&& visit) {
  visit(&state.lastChar, 1);
  visit(state.keyboardString, INPUT_KEYBOARD_STRING_LIMIT + 1);
  visit(&state.lastKey, 1);
  visit(&state.keyboardKey, 1);
  visit(state.keyDown, INPUT_KEY_COUNT);
  visit(state.keyReleased, INPUT_KEY_COUNT);
  visit(state.keyPressed, INPUT_KEY_COUNT);
  visit(state.mouseLastButton, INPUT_MOUSE_DEVICE_COUNT);
  visit(state.mouseButton, INPUT_MOUSE_DEVICE_COUNT);
  visit(state.mouseDown, INPUT_MOUSE_DEVICE_COUNT * INPUT_MOUSE_BUTTONS);
  visit(state.mouseReleased, INPUT_MOUSE_DEVICE_COUNT * INPUT_MOUSE_BUTTONS);
  visit(state.mousePressed, INPUT_MOUSE_DEVICE_COUNT * INPUT_MOUSE_BUTTONS);
  visit(state.wheelUp, INPUT_MOUSE_DEVICE_COUNT);
  visit(state.wheelDown, INPUT_MOUSE_DEVICE_COUNT);
  visit(&state.cursorX, 1);
  visit(&state.cursorY, 1);
  visit(&state.windowMouseX, 1);
  visit(&state.windowMouseY, 1);
}

bool FlagsValid(const uint8_t* flags, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    if (flags[i] > 1) return false;
  }
  return true;
}

bool ButtonsValid(const int32_t* buttons) {
  for (int32_t d = 0; d < INPUT_MOUSE_DEVICE_COUNT; ++d) {
    if (buttons[d] < 0 || buttons[d] > INPUT_MOUSE_BUTTONS) return false;
  }
  return true;
}

// A text ends within its 1,025 units and holds only characters.
bool StringValid(const int32_t* units) {
  for (int32_t i = 0; i <= INPUT_KEYBOARD_STRING_LIMIT; ++i) {
    if (units[i] == 0) return true;
    if (units[i] < 0 || uint32_t(units[i]) > kHighestCodePoint) return false;
  }
  return false;
}

bool FrameValid(const InputState& s) {
  constexpr size_t kButtonFlags = INPUT_MOUSE_DEVICE_COUNT * INPUT_MOUSE_BUTTONS;
  return StringValid(s.keyboardString) && s.keyboardKey >= 0 && s.keyboardKey < INPUT_KEY_COUNT &&
         s.lastKey >= 0 && s.lastKey < INPUT_KEY_COUNT && FlagsValid(s.keyDown, INPUT_KEY_COUNT) &&
         FlagsValid(s.keyReleased, INPUT_KEY_COUNT) && FlagsValid(s.keyPressed, INPUT_KEY_COUNT) &&
         ButtonsValid(s.mouseLastButton) && ButtonsValid(s.mouseButton) && FlagsValid(s.mouseDown, kButtonFlags) &&
         FlagsValid(s.mouseReleased, kButtonFlags) && FlagsValid(s.mousePressed, kButtonFlags) &&
         FlagsValid(s.wheelUp, INPUT_MOUSE_DEVICE_COUNT) && FlagsValid(s.wheelDown, INPUT_MOUSE_DEVICE_COUNT);
}

void EndPlayback(const char* why) {
  playbackFinished = true;
  OutputConsole->Output("Input playback %s after %d steps\n", why, framesPlayed);
}

}  // namespace

bool IO_IsPlayingBack() { return Settings.playback; }

bool IO_InputIsScripted() { return Settings.playback || Settings.record; }

void IO_OpenRecordFile(const char* fileName) {
  IO_CloseRecordFile();
  playbackFinished = false;
  framesPlayed = 0;
  if (Settings.playback) Settings.record = false;
  if (fileName == nullptr) return;
  recordFile = std::fopen(fileName, Settings.playback ? "rb" : "w+b");
  if (recordFile != nullptr) std::setvbuf(recordFile, nullptr, _IONBF, 0);
}

void IO_CloseRecordFile() {
  if (recordFile != nullptr) std::fclose(recordFile);
  recordFile = nullptr;
}

void IO_EncodeFrame(const InputState& state, uint8_t (&frame)[INPUT_RECORD_FRAME_SIZE]) {
  FrameCursor cursor(frame);
  VisitFrameFields(state, [&cursor](const auto* values, size_t count) { cursor.Write(values, count); });
}

bool IO_DecodeFrame(const uint8_t (&frame)[INPUT_RECORD_FRAME_SIZE], InputState& state) {
  InputState decoded = state;
  FrameCursor cursor(const_cast<uint8_t*>(frame));
  VisitFrameFields(decoded, [&cursor](auto* values, size_t count) { cursor.Read(values, count); });
  if (!FrameValid(decoded)) return false;
  state = decoded;
  return true;
}

void IO_RecordFrame() {
  if (!Settings.record || recordFile == nullptr) return;
  uint8_t frame[INPUT_RECORD_FRAME_SIZE];
  IO_EncodeFrame(Input, frame);
  std::fwrite(frame, 1, sizeof(frame), recordFile);
  std::fflush(recordFile);
}

void IO_PlaybackFrame() {
  if (recordFile == nullptr || playbackFinished) return;
  uint8_t frame[INPUT_RECORD_FRAME_SIZE];
  const size_t got = std::fread(frame, 1, sizeof(frame), recordFile);
  if (got == 0) {
    EndPlayback("finished");
    return;
  }
  if (got < sizeof(frame)) {
    EndPlayback("stopped: the file ends inside a step");
    return;
  }
  if (!IO_DecodeFrame(frame, Input)) {
    EndPlayback("stopped: the file holds a damaged step");
    return;
  }
  // The frame carries the window mouse position but not the devices'; a
  // live step gives device 0 the same position, so the replay does too, and
  // mouse_x reads what it read when the run was recorded.
  IO_SetDevicePosition(0, Input.windowMouseX, Input.windowMouseY);
  ++framesPlayed;
}
