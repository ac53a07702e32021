// Sounds made at run time: buffer sounds over the bytes of a data buffer,
// play queues that play buffer sounds one after another, streams opened
// from files, and recording from capture devices into data buffers.
#include <algorithm>
#include <cstring>

#include "runtime/Buffer/Buffer.h"
#include "runtime/DataStructures/DsMap.h"
#include "runtime/IO/Sandbox.h"
#include "runtime/IO/AsyncRequests.h"
#include "runtime/Sound/AudioEngine.h"
#include "runtime/Sound/DADavaVI/AL.h"
#include "runtime/Sound/DADavaVI/ALC.h"
#include "runtime/Support/Console.h"
#include "runtime/Support/Error.h"

struct CAudioRecorder {
  int32_t rate = 16000;
  int32_t format = AL_FORMAT_MONO16;
  std::string deviceName;
  bool recording = false;
  ALCdevice_struct* device = nullptr;
};

namespace {

constexpr int32_t kBufferSoundGrowth = 16;
constexpr int32_t kMinRate = 1000;
constexpr int32_t kMaxRate = 48000;
constexpr int32_t kDataU8 = 1;   // buffer_u8
constexpr int32_t kDataS16 = 4;  // buffer_s16
constexpr int32_t kStereo = 1;   // audio_stereo
constexpr int32_t kRecordingRate = 16000;
constexpr int32_t kBufferFast = 3;

bool ValidLayout(int32_t channels) { return channels >= 0 && channels <= 2; }

int32_t FormatOf(int32_t dataType, int32_t layout) {
  const bool stereo = layout == kStereo;
  if (dataType == kDataU8) return stereo ? AL_FORMAT_STEREO8 : AL_FORMAT_MONO8;
  return stereo ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
}

// The first empty slot of the table, growing it by `growth` (at least one)
// when there is none.
size_t FreeSlot(std::vector<CAudioSound*>& table, size_t growth) {
  const auto empty = std::find(table.begin(), table.end(), nullptr);
  if (empty != table.end()) return size_t(empty - table.begin());
  const size_t slot = table.size();
  table.resize(table.size() + std::max<size_t>(growth, 1), nullptr);
  return slot;
}

void FreeRecord(std::vector<CAudioSound*>& table, size_t slot) {
  AudioSound_Free(table[slot]);
  delete table[slot];
  table[slot] = nullptr;
}

void PostPlaybackEvent(int32_t queueId, int32_t buffer, bool shutdown) {
  const DsMapPair pairs[] = {
      {"queue_id", double(queueId), nullptr},
      {"buffer_id", double(buffer), nullptr},
      {"queue_shutdown", shutdown ? 1.0 : 0.0, nullptr},
  };
  PostAsyncEvent(CreateDsMapFromPairs(3, pairs), kEventAudioPlayback);
}

// The data buffer of the buffer sound that owns the device buffer, freeing
// that buffer sound; -1 when none owns it.
int32_t ReleaseQueuedBuffer(uint32_t deviceBuffer) {
  for (size_t i = 0; i < Audio.bufferSounds.size(); ++i) {
    CAudioSound* sound = Audio.bufferSounds[i];
    if (sound != nullptr && uint32_t(sound->deviceBuffer) == deviceBuffer) {
      const int32_t data = sound->dataBuffer;
      Audio_FreeBufferSound(kBufferSoundBase + int32_t(i));
      return data;
    }
  }
  return -1;
}

// Unqueues every processed buffer of the voice's source, frees its buffer
// sound and posts one event per buffer.
void UnqueueProcessed(CAudioVoice* voice, int32_t queueId, bool shutdown) {
  const uint32_t source = VoiceSource(voice);
  int32_t processed = 0;
  alGetSourcei(source, AL_BUFFERS_PROCESSED, &processed);
  for (int32_t i = 0; i < processed; ++i) {
    uint32_t deviceBuffer = 0;
    alSourceUnqueueBuffers(source, 1, &deviceBuffer);
    const int32_t data = ReleaseQueuedBuffer(deviceBuffer);
    if (IsPlayQueueId(voice->soundId)) PostPlaybackEvent(queueId, data, shutdown);
  }
}

}  // namespace

int32_t Audio_CreateBufferSound(int32_t bufferIndex, int32_t dataType, int32_t rate, int32_t offset,
                                int32_t length, int32_t channels) {
  if (dataType != kDataU8 && dataType != kDataS16) {
    ReportRuntimeError("audio_create_buffer_sound: unsupported format (use buffer_u8,buffer_s16)", false);
    return -1;
  }
  IBuffer* buffer = GetBufferByIndex(bufferIndex);
  if (buffer == nullptr) {
    OutputConsole->Output("audio_create_buffer_sound: Invalid buffer id: %d\n", bufferIndex);
    return -1;
  }
  if (buffer->usedSize == 0) {
    OutputConsole->Output("audio_create_buffer_sound: not queueing data, buffer %d is empty\n", bufferIndex);
    return -1;
  }
  rate = std::clamp(rate, kMinRate, kMaxRate);
  if (!ValidLayout(channels)) {
    ReportRuntimeError("audio_create_buffer_sound: channels should be audio_mono, audio_stereo, or audio_3d", false);
    return -1;
  }
  offset = std::max(offset, 0);
  // Negative lengths and sums past the used size are both refused here.
  if (length < 0 || int64_t(buffer->usedSize) < int64_t(offset) + int64_t(length)) {
    OutputConsole->Output("audio_create_buffer_sound: not enough data in buffer to create sound with offset %d length %d",
                          offset, length);
    return -1;
  }
  if (length == 0) length = buffer->usedSize - offset;
  const size_t slot = FreeSlot(Audio.bufferSounds, kBufferSoundGrowth);
  auto* sound = new CAudioSound;
  Audio.bufferSounds[slot] = sound;
  uint32_t deviceBuffer = 0;
  alGenBuffers(1, &deviceBuffer);
  if (Audio_CheckALError("Audio_CreateBufferSound(1)") != AL_NO_ERROR || deviceBuffer == 0) {
    FreeRecord(Audio.bufferSounds, slot);
    return -1;
  }
  sound->deviceBuffer = int32_t(deviceBuffer);
  alBufferData(deviceBuffer, FormatOf(dataType, channels), buffer->data + offset, length, rate);
  if (Audio_CheckALError("Audio_CreateBufferSound(2)") != AL_NO_ERROR) {
    FreeRecord(Audio.bufferSounds, slot);
    OutputConsole->Output("audio_create_buffer_sound: can't create buffer from this data - please check the parameters");
    return -1;
  }
  const int32_t soundChannels = channels == kStereo ? 2 : 1;
  const int32_t bytesPerSample = dataType == kDataS16 ? 2 : 1;
  sound->channels = soundChannels;
  sound->sampleRate = rate;
  sound->length = float(double(length) / double(rate * soundChannels * bytesPerSample));
  sound->dataBuffer = bufferIndex;
  // The device buffer reads the data buffer's bytes in place: the buffer
  // must keep them (through deletes and resizes) while this sound exists.
  buffer->AddUse();
  sound->heldBuffer = buffer;
  return kBufferSoundBase + int32_t(slot);
}

int32_t Audio_FreeBufferSound(int32_t id) {
  const int32_t slot = id - kBufferSoundBase;
  if (slot < 0 || size_t(slot) >= Audio.bufferSounds.size() || Audio.bufferSounds[size_t(slot)] == nullptr) return 0;
  for (CAudioVoice* voice : Audio.voices) {
    if (voice->soundId == id) Audio_StopVoice(voice, true);
  }
  // The device buffer goes before the bytes it reads may be freed.
  IBuffer* held = Audio.bufferSounds[size_t(slot)]->heldBuffer;
  FreeRecord(Audio.bufferSounds, size_t(slot));
  if (held != nullptr) held->ReleaseUse();
  else OutputConsole->Output("Decrementing buffer ref count to less than zero\n");
  return 1;
}

void Audio_FreeAllBufferSounds() {
  for (size_t i = 0; i < Audio.bufferSounds.size(); ++i) {
    if (Audio.bufferSounds[i] != nullptr) Audio_FreeBufferSound(kBufferSoundBase + int32_t(i));
  }
  Audio.bufferSounds.clear();
}

int32_t Audio_CreatePlayQueue(int32_t dataType, int32_t rate, int32_t channels) {
  if (!ValidLayout(channels)) {
    ReportRuntimeError("audio_create_play_queue: channels should be audio_mono, audio_stereo, or audio_3d", false);
    return -1;
  }
  rate = std::max(rate, kMinRate);
  if (dataType != kDataU8 && dataType != kDataS16) {
    ReportRuntimeError("audio_create_play_queue: unsupported format (use buffer_u8,buffer_s16)", false);
    return -1;
  }
  const size_t slot = FreeSlot(Audio.playQueues, 1);
  auto* queue = new CAudioSound;
  queue->deviceBuffer = -1;
  queue->queueRate = std::min(rate, kMaxRate);
  queue->dataType = dataType;
  queue->channelLayout = channels;
  queue->isQueue = true;
  Audio.playQueues[slot] = queue;
  const int32_t id = kPlayQueueBase + int32_t(slot);
  OutputConsole->Output("create queue %d\n", id);
  return id;
}

int32_t Audio_QueueBufferSound(int32_t queueId, int32_t bufferIndex, int32_t offset, int32_t length) {
  if (!AudioActive()) return -1;
  CAudioSound* queue = IsPlayQueueId(queueId) ? Audio_GetSound(queueId) : nullptr;
  if (queue == nullptr) {
    OutputConsole->Output("audio_queue_buffer_sound : Invalid queue id: %d\n", queueId);
    return -1;
  }
  const int32_t bufferSound =
      Audio_CreateBufferSound(bufferIndex, queue->dataType, queue->queueRate, offset, length, queue->channelLayout);
  CAudioSound* sound = Audio_GetSound(bufferSound);
  if (sound == nullptr) {
    OutputConsole->Output("audio_queue_buffer_sound : Invalid buffer sound id: %d\n", bufferSound);
    return -1;
  }
  if (queue->queueVoice == nullptr) {
    CAudioVoice* voice = Audio_AllocVoice(queueId, 10.0f);
    if (voice == nullptr) return -1;
    Audio_BeginVoice(voice, queueId, 10.0f, false);
    voice->listenerMask = Audio.defaultListenerMask;
    const uint32_t source = VoiceSource(voice);
    alSourcef(source, AL_MAX_DISTANCE, Audio.defaultMaxDistance);
    alSourcef(source, AL_GAIN, queue->gain);
    alSourcef(source, AL_PITCH, queue->pitch);
    alSourcei(source, AL_SOURCE_RELATIVE, 1);
    alSource3f(source, AL_POSITION, 0, 0, 0);
    alSource3f(source, AL_VELOCITY, 0, 0, 0);
    alSourcei(source, AL_DISTANCE_MODEL, 0);
    queue->queueVoice = voice;
  }
  const uint32_t source = VoiceSource(queue->queueVoice);
  if (sound->deviceBuffer != 0) {
    const uint32_t deviceBuffer = uint32_t(sound->deviceBuffer);
    alSourceQueueBuffers(source, 1, &deviceBuffer);
    if (alGetError() != AL_NO_ERROR) OutputConsole->Output("audio_queue_buffer_sound : OpenAL Error queueing buffer\n");
    alSourcei(source, AL_LOOPING, 0);
  }
  if (alGetError() != AL_NO_ERROR) OutputConsole->Output("audio_queue_buffer_sound : OpenAL Error playing queued sound\n");
  return queue->queueVoice->voiceId;
}

void Audio_PostQueueEvents(CAudioVoice* voice, int32_t queueId, bool shutdown) {
  if (voice == nullptr) return;
  UnqueueProcessed(voice, queueId, shutdown);
}

void Audio_QueuePass() {
  for (size_t i = 0; i < Audio.playQueues.size(); ++i) {
    if (Audio.playQueues[i] == nullptr) continue;
    const int32_t id = kPlayQueueBase + int32_t(i);
    Audio_PostQueueEvents(Audio_FindVoiceBySound(id), id, false);
  }
}

int32_t Audio_FreePlayQueue(int32_t queueId) {
  CAudioSound* queue = IsPlayQueueId(queueId) ? Audio_GetSound(queueId) : nullptr;
  if (queue == nullptr) return 0;
  if (CAudioVoice* voice = queue->queueVoice) {
    const uint32_t source = VoiceSource(voice);
    // Playing then stopping marks every queued buffer processed.
    alSourcePlay(source);
    alSourceStop(source);
    UnqueueProcessed(voice, queueId, true);
    Audio_StopVoice(voice, true);
  }
  FreeRecord(Audio.playQueues, size_t(queueId - kPlayQueueBase));
  return 1;
}

int32_t Audio_CreateStream(const char* fileName) {
  std::string path;
  if (fileName != nullptr && FileExistsInSaveArea(fileName)) path = SaveAreaPathOf(fileName);
  else if (fileName != nullptr && FileExistsInBundle(fileName)) path = BundlePathOf(fileName);
  if (path.empty()) {
    OutputConsole->Output("audio_create_stream : could not file file '%s'\n", fileName != nullptr ? fileName : "");
    return -1;
  }
  const size_t slot = FreeSlot(Audio.streams, 1);
  auto* stream = new CAudioSound;
  stream->streamed = stream->compressed = true;
  stream->fileName = path;
  stream->resolvedPath = path;
  Audio.streams[slot] = stream;
  const int32_t id = kStreamBase + int32_t(slot);
  OutputConsole->Output("create stream %d\n", id);
  return id;
}

int32_t Audio_DestroyStream(int32_t id) {
  if (!IsStreamId(id)) {
    OutputConsole->Output("audio_destroy_stream : Invalid stream id: %d\n", id);
    return -1;
  }
  const size_t slot = size_t(id - kStreamBase);
  if (slot >= Audio.streams.size() || Audio.streams[slot] == nullptr) return -1;
  for (CAudioVoice* voice : Audio.voices) {
    if (voice->soundId == id) Audio_StopVoice(voice, true);
  }
  Audio.streams[slot]->destroyed = true;
  return 1;
}

// ---------------------------------------------------------------------------
// Recording

int32_t Audio_EnumRecorders() {
  Audio.captureDevices.clear();
  for (const char* name = alcGetString(nullptr, ALC_CAPTURE_DEVICE_SPECIFIER); name != nullptr && *name != '\0';
       name += std::strlen(name) + 1) {
    Audio.captureDevices.emplace_back(name);
  }
  return int32_t(Audio.captureDevices.size());
}

int32_t Audio_GetRecorderInfo(int32_t index) {
  const int32_t count = int32_t(Audio.captureDevices.size());
  if (index < 0 || index > count) {
    OutputConsole->Output("audio_get_recorder_info: device %d not available\n", index);
    return -1;
  }
  if (index == count) {
    OutputConsole->Output("audio_get_recorder_info: device %d no longer attached\n", index);
    return -1;
  }
  const DsMapPair pairs[] = {
      {"name", 0, Audio.captureDevices[size_t(index)].c_str()},
      {"index", double(index), nullptr},
      {"data_format", 4, nullptr},
      {"sample_rate", kRecordingRate, nullptr},
      {"channels", 0, nullptr},
  };
  return CreateDsMapFromPairs(5, pairs);
}

int32_t Audio_StartRecording(int32_t index) {
  const int32_t count = int32_t(Audio.captureDevices.size());
  if (index < 0 || index > count) {
    OutputConsole->Output("audio_start_recording: device %d out of range\n", index);
    return -1;
  }
  if (index == count) {
    OutputConsole->Output("audio_start_recording: device %d not available\n", index);
    return -1;
  }
  const std::string& name = Audio.captureDevices[size_t(index)];
  CAudioRecorder* recorder = nullptr;
  for (CAudioRecorder* open : Audio.recorders) {
    if (open != nullptr && open->deviceName == name) recorder = open;
  }
  if (recorder == nullptr) {
    auto empty = std::find(Audio.recorders.begin(), Audio.recorders.end(), nullptr);
    if (empty == Audio.recorders.end()) empty = Audio.recorders.insert(Audio.recorders.end(), nullptr);
    ALCdevice_struct* device = alcCaptureOpenDevice(name.c_str(), kRecordingRate, AL_FORMAT_MONO16, 32000);
    Audio_CheckALError("alcCaptureOpenDevice");
    if (device == nullptr) {
      OutputConsole->Output("audio_start_recording : Unable to open recording device '%s'\n", name.c_str());
      return -1;
    }
    recorder = new CAudioRecorder;
    recorder->deviceName = name;
    recorder->device = device;
    *empty = recorder;
  } else if (recorder->recording) {
    OutputConsole->Output("audio_start_recording: device %d already recording\n", index);
    return -1;
  }
  alcCaptureStart(recorder->device);
  Audio_CheckALError("alcCaptureStart");
  recorder->recording = true;
  const auto found = std::find(Audio.recorders.begin(), Audio.recorders.end(), recorder);
  if (found == Audio.recorders.end()) {
    OutputConsole->Output("audio_start_recording: error finding recording device\n");
    return -1;
  }
  return int32_t(found - Audio.recorders.begin());
}

int32_t Audio_StopRecording(int32_t channel) {
  CAudioRecorder* recorder =
      channel >= 0 && size_t(channel) < Audio.recorders.size() ? Audio.recorders[size_t(channel)] : nullptr;
  if (recorder == nullptr || !recorder->recording) {
    OutputConsole->Output("audio_stop_recording : recorder %d is not currently recording\n", channel);
    return -1;
  }
  alcCaptureStop(recorder->device);
  alcCaptureCloseDevice(recorder->device);
  delete recorder;
  Audio.recorders[size_t(channel)] = nullptr;
  return 0;
}

ALCdevice_struct* Audio_RecorderDevice(int32_t channel) {
  return channel >= 0 && size_t(channel) < Audio.recorders.size() && Audio.recorders[size_t(channel)] != nullptr
             ? Audio.recorders[size_t(channel)]->device
             : nullptr;
}

void Audio_FreeAllRecorders() {
  for (CAudioRecorder*& recorder : Audio.recorders) {
    if (recorder == nullptr) continue;
    alcCaptureCloseDevice(recorder->device);
    delete recorder;
    recorder = nullptr;
  }
  Audio.recorders.clear();
}

void Audio_RecordingPass() {
  for (size_t i = 0; i < Audio.recorders.size(); ++i) {
    CAudioRecorder* recorder = Audio.recorders[i];
    if (recorder == nullptr || !recorder->recording) continue;
    int32_t samples = -1;
    alcGetIntegerv(recorder->device, ALC_CAPTURE_SAMPLES, 1, &samples);
    if (double(samples) / double(recorder->rate) <= 0.1) continue;
    const int32_t bufferIndex = CreateBuffer(2 * samples, kBufferFast, 0);
    IBuffer* buffer = GetBufferByIndex(bufferIndex);
    if (buffer == nullptr) continue;
    alcCaptureSamples(recorder->device, buffer->data, std::min(samples, buffer->size / 2));
    buffer->usedSize = std::min(2 * samples, buffer->size);
    const DsMapPair pairs[] = {
        {"buffer_id", double(bufferIndex), nullptr},
        {"channel_index", double(i), nullptr},
        {"data_len", double(2 * samples), nullptr},
    };
    PostAsyncEventWithBuffer(CreateDsMapFromPairs(3, pairs), bufferIndex, kEventAudioRecording);
  }
}
