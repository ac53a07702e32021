// Devices, the context and the speaker layouts of the mixer.
#include "runtime/Sound/DADavaVI/ALC.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <memory>

#include "host/audio/HostAudio.h"
#include "host/audio/OfflineAudio.h"
#include "runtime/Platform/MemoryManager.h"
#include "runtime/Platform/Timing.h"
#include "runtime/Sound/AudioClock.h"
#include "runtime/Sound/DADavaVI/AL.h"
#include "runtime/Sound/RingBuffer.h"
#include "runtime/Support/Console.h"

namespace {

constexpr float kPi = 3.1415927f;
constexpr float kHalfPi = 1.5707964f;

std::atomic<ALCcontext*> currentContext{nullptr};
ALCcontext* keptContext = nullptr;
bool initialised = false;

bool offlineWanted = false;
int32_t offlineFormat = AL_FORMAT_STEREO_FLOAT32;
int32_t offlineFrequency = 48000;

ALCdevice_struct* offlineDevice = nullptr;
std::vector<std::string> testCaptureNames;
std::string captureList;

int32_t BytesPerFrame(const ALCdevice_struct* device) {
  return FormatBytesPerSample(device->format) * FormatChannelCount(device->format);
}

// --- The silent real-time device ---------------------------------------------

class ALCdevice_null : public ALCdevice_struct {
 public:
  ~ALCdevice_null() override { Stop(); }
  void StartPlayback() override {
    if (thread != nullptr) return;
    thread = new Thread;
    thread->Start(Loop, this, "ALCdevice_null thread", THREAD_NORMAL);
  }
  void StopPlayback() override {
    if (thread != nullptr) thread->RequestStop();
  }

 private:
  void Stop() {
    if (thread == nullptr) return;
    StopThread(thread);  // joins and deletes
    thread = nullptr;
    MEM_FREE(mixBuffer);
    mixBuffer = nullptr;
  }

  // Mixes whole blocks as their time comes, so sources advance in real time;
  // the output is discarded.
  static int Loop(Thread* self) {
    auto* device = static_cast<ALCdevice_null*>(self->userData);
    device->mixBuffer = static_cast<uint8_t*>(MEM_ALLOC(uint32_t(device->updateSize * BytesPerFrame(device)), true));
    int64_t start = GetTimeMicroseconds();
    while (!self->stopRequested.load(std::memory_order_relaxed)) {
      int64_t due = (GetTimeMicroseconds() - start) * device->frequency / 1000000;
      if (due < device->updateSize) {
        SleepMs(1);
        continue;
      }
      do {
        MixBlock(device, device->mixBuffer, device->updateSize);
        UpdateSourcePositions(device, device->updateSize);
        due -= device->updateSize;
        start += int64_t(uint64_t(device->updateSize) * 1000000u / uint64_t(device->frequency));
      } while (due >= device->updateSize);
    }
    return 0;
  }
};

// --- The system's output over SDL audio ------------------------------------------

int32_t FloatFormatForChannels(int32_t channels) {
  switch (channels) {
    case 2: return AL_FORMAT_STEREO_FLOAT32;
    case 4: return AL_FORMAT_QUAD32;
    case 6: return AL_FORMAT_51CHN32;
    case 7: return AL_FORMAT_61CHN32;
    case 8: return AL_FORMAT_71CHN32;
    default: return AL_FORMAT_MONO_FLOAT32;
  }
}

class ALCdevice_sdl : public ALCdevice_struct {
 public:
  ~ALCdevice_sdl() override { HostAudioOutput_Close(output_); }

  void OpenPlayback(const char*) override {
    HostAudioFormat wanted, obtained;
    output_ = HostAudioOutput_Open(wanted, &obtained, Fill, this);
    if (output_ == nullptr) return SetALError(AL_INVALID_VALUE);
    frequency = obtained.frequency;
    format = FloatFormatForChannels(obtained.channels);
    speakerCount = obtained.channels;
  }
  void ClosePlayback() override { HostAudioOutput_Stop(output_); }
  void StartPlayback() override { HostAudioOutput_Start(output_); }
  void StopPlayback() override { HostAudioOutput_Stop(output_); }

 private:
  // SDL's audio thread: a block of the size the system asks for. The block
  // starts silent because MixBlock writes nothing without a context.
  static void Fill(void* user, void* buffer, int32_t frames) {
    auto* device = static_cast<ALCdevice_sdl*>(user);
    std::memset(buffer, 0, size_t(frames) * size_t(BytesPerFrame(device)));
    MixBlock(device, buffer, frames);
    UpdateSourcePositions(device, frames);
  }
  HostAudioOutput* output_ = nullptr;
};

// --- The offline device ---------------------------------------------------------

class ALCdevice_offline : public ALCdevice_struct {
 public:
  ~ALCdevice_offline() override { HostOfflineOutput_Close(output_); }
  void OpenPlayback(const char*) override {
    HostAudioFormat mixed;
    mixed.frequency = frequency;
    mixed.channels = FormatChannelCount(format);
    mixed.floatSamples = FormatBytesPerSample(format) == 4;
    output_ = HostOfflineOutput_Open(mixed, Fill, this);
  }
  void Render(void* buffer, int32_t frames) { HostOfflineOutput_Render(output_, buffer, frames); }

 private:
  static void Fill(void* user, void* buffer, int32_t frames) {
    auto* device = static_cast<ALCdevice_offline*>(user);
    MixBlock(device, buffer, frames);
    UpdateSourcePositions(device, frames);
  }
  HostOfflineOutput* output_ = nullptr;
};

// --- Capture -------------------------------------------------------------------

constexpr uint32_t kCaptureRingBytes = 64000;  // 32000 samples of 16 bits

class ALCdevice_capture : public ALCdevice_struct {
 public:
  ALCdevice_capture() : ring(kCaptureRingBytes) {}
  ~ALCdevice_capture() override { CloseCapture(); }

  bool Open(const char* name, bool systemDevice) {
    if (!systemDevice) return true;
    capture_ = HostAudioCapture_Open(name, Sink, this);
    return capture_ != nullptr;
  }
  void CloseCapture() override {
    HostAudioCapture_Close(capture_);
    capture_ = nullptr;
  }
  void StartCapture() override { capturing.store(true); }
  void StopCapture() override { capturing.store(false); }
  void CaptureSamples(void* buffer, int32_t count) override {
    if (count > 0) ring.Read(buffer, uint32_t(count) * 2);
  }
  int32_t AvailableSamples() override { return int32_t(ring.Available() / 2); }

  // Capture thread: silence while the capturing flag is off.
  void Take(const int16_t* samples, int32_t count) {
    if (capturing.load()) {
      ring.Write(samples, uint32_t(count) * 2);
      return;
    }
    std::vector<int16_t> silence(size_t(std::max(count, 0)), 0);
    ring.Write(silence.data(), uint32_t(silence.size()) * 2);
  }

 private:
  static void Sink(void* user, const int16_t* samples, int32_t count) {
    static_cast<ALCdevice_capture*>(user)->Take(samples, count);
  }
  RingBuffer ring;
  std::atomic<bool> capturing{false};
  HostAudioCapture* capture_ = nullptr;
};

std::vector<std::string> CaptureDeviceNames() {
  return testCaptureNames.empty() ? HostAudioCapture_DeviceNames() : testCaptureNames;
}

// --- Speaker layouts -----------------------------------------------------------

struct PannedSpeaker {
  int32_t channel;
  float degrees;
};

void BuildPanningTable(ALCdevice_struct* device, const std::vector<PannedSpeaker>& speakers) {
  for (int32_t p = 0; p < kPanPositions; ++p) {
    float* row = device->panningTable[p];
    std::fill(row, row + kMaxOutputSlots, 0.0f);
    if (speakers.size() == 1) {
      row[speakers[0].channel] = 1.0f;
      continue;
    }
    float theta = PanPositionToAngle(p);
    auto angle = [&](size_t i) { return speakers[i].degrees * kPi / 180.0f; };
    bool placed = false;
    for (size_t i = 0; i + 1 < speakers.size(); ++i) {
      if (angle(i) <= theta && theta < angle(i + 1)) {
        const float alpha = (theta - angle(i)) * kHalfPi / (angle(i + 1) - angle(i));
        row[speakers[i].channel] = std::cos(alpha);
        row[speakers[i + 1].channel] = std::sin(alpha);
        placed = true;
        break;
      }
    }
    if (placed) continue;
    const size_t last = speakers.size() - 1;
    if (theta < angle(0)) theta += 2.0f * kPi;
    const float alpha = (theta - angle(last)) * kHalfPi / (angle(0) + 2.0f * kPi - angle(last));
    row[speakers[last].channel] = std::cos(alpha);
    row[speakers[0].channel] = std::sin(alpha);
  }
}

}  // namespace

// ---------------------------------------------------------------------------

ALCdevice_struct::ALCdevice_struct() { slotChannels[0] = FRONT_LEFT, slotChannels[1] = FRONT_RIGHT; }
ALCdevice_struct::~ALCdevice_struct() = default;

ALCcontext* CurrentALContext() { return currentContext.load(std::memory_order_acquire); }

float PanPositionToAngle(int32_t p) {
  const float x = float(p);
  if (p < 128) return std::atan(x / (128.0f - x));
  if (p < 256) return std::atan((x - 128.0f) / (256.0f - x)) + kHalfPi;
  if (p < 384) return std::atan((x - 256.0f) / (384.0f - x)) - kPi;
  return std::atan((x - 384.0f) / (512.0f - x)) - kHalfPi;
}

void SetSpeakerArrangement(ALCdevice_struct* device) {
  std::vector<PannedSpeaker> speakers;
  std::vector<int32_t> slots;
  switch (FormatChannelCount(device->format)) {
    case 1:
      speakers = {{FRONT_CENTER, 0}};
      slots = {FRONT_CENTER};
      break;
    case 4:
      speakers = {{BACK_LEFT, -135}, {FRONT_LEFT, -45}, {FRONT_RIGHT, 45}, {BACK_RIGHT, 135}};
      slots = {BACK_LEFT, FRONT_LEFT, FRONT_RIGHT, BACK_RIGHT};
      break;
    case 6:
      speakers = {{BACK_LEFT, -110}, {FRONT_LEFT, -30}, {FRONT_CENTER, 0}, {FRONT_RIGHT, 30}, {BACK_RIGHT, 110}};
      slots = {FRONT_LEFT, FRONT_RIGHT, FRONT_CENTER, LFE, BACK_LEFT, BACK_RIGHT};
      break;
    case 7:
      speakers = {{SIDE_LEFT, -90}, {FRONT_LEFT, -30}, {FRONT_CENTER, 0},
                  {FRONT_RIGHT, 30}, {SIDE_RIGHT, 90}, {BACK_CENTER, 180}};
      slots = {FRONT_LEFT, FRONT_RIGHT, FRONT_CENTER, LFE, SIDE_LEFT, SIDE_RIGHT, BACK_CENTER};
      break;
    case 8:
      speakers = {{BACK_LEFT, -150}, {SIDE_LEFT, -90}, {FRONT_LEFT, -30}, {FRONT_CENTER, 0},
                  {FRONT_RIGHT, 30}, {SIDE_RIGHT, 90}, {BACK_RIGHT, 150}};
      slots = {FRONT_LEFT, FRONT_RIGHT, FRONT_CENTER, LFE, SIDE_LEFT, SIDE_RIGHT, BACK_LEFT, BACK_RIGHT};
      break;
    default:
      speakers = {{FRONT_LEFT, -90}, {FRONT_RIGHT, 90}};
      slots = {FRONT_LEFT, FRONT_RIGHT};
      break;
  }
  // The "layout" override is looked up as the layer always did; with no
  // configuration store it is empty and the defaults stand.
  ConfigValueString("", "layout", "");
  ConfigValueBool("", "stereodup", false);
  ConfigValueBool("", "scalemix", false);
  device->speakerCount = int32_t(slots.size());
  BuildPanningTable(device, speakers);
  std::fill(device->slotChannels, device->slotChannels + kMaxOutputSlots, 0);
  std::copy(slots.begin(), slots.end(), device->slotChannels);
}

const char* ConfigValueString(const char*, const char*, const char* fallback) { return fallback; }
bool ConfigValueBool(const char*, const char*, bool fallback) { return fallback; }

// ---------------------------------------------------------------------------

ALCdevice_struct* alcOpenDevice() {
  if (offlineWanted) {
    auto* device = new ALCdevice_offline;
    device->format = offlineFormat;
    device->frequency = offlineFrequency;
    device->OpenPlayback("offline");
    SetSpeakerArrangement(device);
    offlineDevice = device;
    return device;
  }
  alGetError();
  auto* device = new ALCdevice_sdl;
  bool ok = true;
  device->OpenPlayback("null");
  ok = alGetError() == AL_NO_ERROR;
  if (ok) {
    SetSpeakerArrangement(device);
    device->ResetPlayback();
    device->StartPlayback();
    ok = alGetError() == AL_NO_ERROR;
  }
  if (ok) return device;
  delete device;
  OutputConsole->Output("Could not initialize audio output device.  Falling back to use dummy output.\n");
  auto* fallback = new ALCdevice_null;
  fallback->OpenPlayback("null");
  SetSpeakerArrangement(fallback);
  fallback->ResetPlayback();
  fallback->StartPlayback();
  return fallback;
}

bool alcCloseDevice(ALCdevice_struct* device) {
  if (device == nullptr) return true;
  device->StopPlayback();
  device->ClosePlayback();
  if (device == offlineDevice) offlineDevice = nullptr;
  delete device;
  return true;
}

ALCcontext* alcCreateContext(ALCdevice_struct* device, const int32_t*) {
  auto* context = new ALCcontext;
  context->device = device;
  return context;
}

void alcDestroyContext(ALCcontext* context) { delete context; }

bool alcMakeContextCurrent(ALCcontext* context) {
  // The mixing thread may be inside a block: it holds the old context's
  // lock while it mixes, so taking that lock here waits for the block.
  ALCcontext* old = currentContext.load();
  if (old != nullptr) old->lock.Lock();
  currentContext.store(context, std::memory_order_release);
  if (old != nullptr) old->lock.Unlock();
  return true;
}

ALCcontext* alcGetCurrentContext() { return CurrentALContext(); }
ALCdevice_struct* alcGetContextsDevice(ALCcontext* context) { return context != nullptr ? context->device : nullptr; }

bool alInit(int* argc, char** argv) {
  if (initialised || ((argc == nullptr) != (argv == nullptr))) return false;
  alResetMixClock();
  alSetPlayTimestamp(0);
  ALCdevice_struct* device = alcOpenDevice();
  ALCcontext* context = alcCreateContext(device, nullptr);
  if (context != nullptr && alcMakeContextCurrent(context)) {
    keptContext = context;
    initialised = true;
    return true;
  }
  delete context;
  alcCloseDevice(device);
  return false;
}

bool alShutdown() {
  if (!initialised) return false;
  alcMakeContextCurrent(nullptr);
  ALCdevice_struct* device = keptContext->device;
  // The device's thread stops first: it may still be waiting to mix.
  alcCloseDevice(device);
  alcDestroyContext(keptContext);
  keptContext = nullptr;
  initialised = false;
  return true;
}

bool alIsInitialised() { return initialised; }

void alcGetIntegerv(ALCdevice_struct* device, int32_t param, int32_t size, int32_t* out) {
  if (param != ALC_CAPTURE_SAMPLES) {
    DebugConsole->Output("DADavaVi alcGetIntegerv currently does not support parameter %d\n", param);
    return;
  }
  if (device != nullptr && out != nullptr && size > 0) *out = device->AvailableSamples();
}

const char* alcGetString(ALCdevice_struct* device, int32_t param) {
  if (param == ALC_CAPTURE_DEVICE_SPECIFIER) {
    if (device != nullptr) {
      DebugConsole->Output("DADavaVi alcGetString currently does not support getting the name of a device\n");
      return nullptr;
    }
    captureList.clear();
    for (const std::string& name : CaptureDeviceNames()) {
      captureList += name;
      captureList.push_back('\0');
    }
    captureList.push_back('\0');
    return captureList.data();
  }
  if (param == ALC_DEVICE_SPECIFIER) return device != nullptr ? "DADavaVI Device" : nullptr;
  return nullptr;
}

ALCdevice_struct* alcCaptureOpenDevice(const char* name, int32_t, int32_t, int32_t) {
  const std::vector<std::string> names = CaptureDeviceNames();
  if (name == nullptr || std::find(names.begin(), names.end(), name) == names.end()) {
    DebugConsole->Output("could not find device %s\n", name != nullptr ? name : "");
    return nullptr;
  }
  auto* device = new ALCdevice_capture;
  if (!device->Open(name, testCaptureNames.empty())) {
    delete device;
    return nullptr;
  }
  return device;
}

bool alcCaptureCloseDevice(ALCdevice_struct* device) {
  if (device == nullptr) return true;
  device->StopCapture();
  device->CloseCapture();
  delete device;
  return true;
}

void alcCaptureStart(ALCdevice_struct* device) {
  if (device != nullptr) device->StartCapture();
}
void alcCaptureStop(ALCdevice_struct* device) {
  if (device != nullptr) device->StopCapture();
}
void alcCaptureSamples(ALCdevice_struct* device, void* buffer, int32_t count) {
  if (device != nullptr) device->CaptureSamples(buffer, count);
}

void alcUseOfflineDevice(bool on, int32_t format, int32_t frequency) {
  offlineWanted = on;
  offlineFormat = format;
  offlineFrequency = frequency;
  AudioClock_UseVirtual(on);
}

void alcOfflineRender(void* output, int32_t frames) {
  if (offlineDevice == nullptr || frames <= 0) return;
  AudioClock_Advance(int64_t(frames) * 1000000 / offlineDevice->frequency);
  static_cast<ALCdevice_offline*>(offlineDevice)->Render(output, frames);
}

void alcSetTestCaptureDevices(const std::vector<std::string>& names) { testCaptureNames = names; }

void alcCaptureFeed(ALCdevice_struct* device, const int16_t* samples, int32_t count) {
  if (auto* capture = dynamic_cast<ALCdevice_capture*>(device)) capture->Take(samples, count);
}
