// The audio engine's life around the game loop: start-up, the three chunks
// of the game data file, preparing sounds, the per-step update, the
// asynchronous events it posts, and shut-down.
#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "runtime/DataStructures/DsMap.h"
#include "runtime/Main/CommandLine.h"
#include "runtime/Option/Options.h"
#include "runtime/IO/AsyncRequests.h"
#include "runtime/Run/GameData.h"
#include "runtime/Sound/AudioClock.h"
#include "runtime/Sound/AudioEngine.h"
#include "runtime/Sound/Audio_Group.h"
#include "runtime/Sound/Audio_Ogg.h"
#include "runtime/Sound/DADavaVI/AL.h"
#include "runtime/Sound/Sound_Table.h"
#include "runtime/Support/Console.h"

namespace {

constexpr uint32_t kSoundRecordSize = 36;

// Kinds of the sound record.
constexpr int32_t kKindStreamedCompressed = 100;
constexpr int32_t kKindUncompressed = 101;
constexpr int32_t kKindCompressed = 102;
constexpr int32_t kKindDecodedOnLoad = 103;

void ApplyKind(CAudioSound* sound, int32_t kind) {
  if (kind < 100) {
    sound->streamed = sound->compressed = kind > 0;
    return;
  }
  switch (kind) {
    case kKindStreamedCompressed: sound->streamed = sound->compressed = true; break;
    case kKindUncompressed: break;
    case kKindCompressed: sound->compressed = true; break;
    case kKindDecodedOnLoad: sound->decodedOnLoad = true; break;
    default: break;
  }
}

template <typename T>
void DeleteAll(std::vector<T*>& table) {
  for (T* record : table) delete record;
  table.clear();
}

void DeleteSounds(std::vector<CAudioSound*>& table) {
  for (CAudioSound* sound : table) {
    if (sound == nullptr) continue;
    AudioSound_Free(sound);
    delete sound;
  }
  table.clear();
}

void FreeSources() {
  if (Audio.sources.empty()) return;
  for (uint32_t source : Audio.sources) alSourcei(source, AL_BUFFER, 0);
  alDeleteSources(int32_t(Audio.sources.size()), Audio.sources.data());
  Audio.sources.clear();
}

// Voice pass of the step: soft stops count on; other voices get their fade
// step and their gain.
void VoicePass(int64_t now) {
  for (CAudioVoice* voice : Audio.voices) {
    if (!voice->active) continue;
    if (voice->stopCountdown != 0) {
      ++voice->stopCountdown;
      if (voice->stopCountdown > 3) voice->stopCountdown = 0;
      else if (voice->stopCountdown == 3) Audio_StopVoice(voice, true);
      continue;
    }
    Audio_FadeStep(voice->gain, voice->fadeStartGain, voice->fadeTargetGain, voice->fadeStartTime,
                   voice->fadeEndTime, now);
    if (VoiceSource(voice) != 0) alSourcef(VoiceSource(voice), AL_GAIN, Audio_EffectiveGain(voice));
  }
}

void FadeSounds(std::vector<CAudioSound*>& table, int64_t now) {
  for (CAudioSound* sound : table) {
    if (sound != nullptr) {
      Audio_FadeStep(sound->gain, sound->fadeStartGain, sound->fadeTargetGain, sound->fadeStartTime,
                     sound->fadeEndTime, now);
    }
  }
}

}  // namespace

void Audio_Init() {
  if (Audio.noAudio) {
    Audio.engineOn = false;
    return;
  }
  if (!Audio.engineOn) return;
  if (Audio.listener == nullptr) Audio.listener = new CAudioListener;
  Audio_CreateSources(Audio.voiceLimit);
  alDistanceModel(AL_INVERSE_DISTANCE);
  alListener3f(AL_POSITION, 0, 0, 0);
  const float orientation[6] = {0, 0, 1, 0, 1, 0};
  alListenerfv(AL_ORIENTATION, orientation);
  Audio_CheckALError("Audio_Init");
}

void Audio_CreateSources(int32_t count) {
  Audio.channelCount = count;
  Audio.sources.assign(size_t(std::max(count, 0)), 0);
  alGenSources(count, Audio.sources.data());
  if (const int32_t error = alGetError()) OutputConsole->Output("Error creating audio sources %d\n", error);
  OggAudio.Init(4, count);
  Audio.voiceLimit = count;
  Audio_CheckALError("Audio_CreateSources");
}

void Audio_SetChannelCount(int32_t count) {
  if (!AudioActive()) return;
  count = std::max(count, 2);
  count += count % 4;
  if (count == Audio.channelCount) return;
  OutputConsole->Output("Audio setting channel count to %d\n", count);
  Audio_StopAll(true);
  OggAudio.StopAll();
  FreeSources();
  for (CAudioEmitter* emitter : Audio.emitters) {
    if (emitter != nullptr) std::fill(emitter->voices.begin(), emitter->voices.end(), nullptr);
  }
  for (CAudioSound* queue : Audio.playQueues) {
    if (queue != nullptr) queue->queueVoice = nullptr;
  }
  DeleteAll(Audio.voices);
  Audio_CreateSources(count);
}

// ---------------------------------------------------------------------------
// Chunks

bool Audio_Load(const DataView& payload, const DataView& image) {
  DebugConsole->Output("Audio_Load()\n");
  RecordTable table;
  if (!table.Open(payload, image)) return false;
  DeleteSounds(Audio.assets);
  Audio.assets.assign(table.Count(), nullptr);
  Audio.assetNames.assign(table.Count(), std::string());
  for (uint32_t i = 0; i < table.Count(); ++i) {
    DataView record;
    if (!table.Record(i, kSoundRecordSize, record)) return false;
    if (record.Empty()) continue;
    uint32_t nameOffset = 0, fileOffset = 0, group = 0, entry = 0;
    int32_t kind = 0;
    float volume = 1.0f;
    record.ReadU32(0, nameOffset);
    record.ReadI32(4, kind);
    record.ReadU32(12, fileOffset);
    record.ReadF32(20, volume);
    record.ReadU32(28, group);
    record.ReadU32(32, entry);
    const char* name = nullptr;
    const char* file = nullptr;
    if (!ImageText(image, nameOffset, name) || !ImageText(image, fileOffset, file)) return false;
    auto* sound = new CAudioSound;
    sound->fileName = file != nullptr ? file : "";
    sound->gain = volume;
    sound->length = -1.0f;
    sound->group = int32_t(group);
    sound->audioEntry = int32_t(entry);
    ApplyKind(sound, kind);
    Audio.assets[i] = sound;
    Audio.assetNames[i] = name != nullptr ? name : "";
  }
  return true;
}

bool Audio_WAVs(const DataView& payload, const DataView& image, int32_t group) {
  DebugConsole->Output("Audio_WAVs()\n");
  RecordTable table;
  if (!table.Open(payload, image)) return false;
  // The entry of each sound of the group, checked against the file first:
  // an entry that claims more bytes than follow it refuses the whole
  // chunk, so that no sound is left pointing into bytes the caller frees.
  std::vector<std::pair<CAudioSound*, const uint8_t*>> found;
  for (CAudioSound* sound : Audio.assets) {
    if (sound == nullptr) continue;
    if (!Audio.hadGroups) sound->group = 0;
    if (sound->group != group) continue;
    const uint8_t* data = nullptr;
    const uint32_t offset = sound->audioEntry >= 0 && uint32_t(sound->audioEntry) < table.Count()
                                ? table.OffsetAt(uint32_t(sound->audioEntry))
                                : 0;
    if (offset != 0) {
      uint32_t length = 0;
      if (!image.ReadU32(offset, length) || !image.Holds(uint64_t(offset) + 4, length)) return false;
      data = image.Bytes() + offset;
    }
    found.emplace_back(sound, data);
  }
  for (const auto& [sound, data] : found) sound->audioData = data;
  return true;
}

bool AudioGroup_Load(const DataView& payload, const DataView& image) {
  DebugConsole->Output("AudioGroup_Load()\n");
  RecordTable table;
  if (!table.Open(payload, image)) return false;
  if (table.Count() == 0) return true;
  CreateGroups(int32_t(table.Count()));
  Audio.hadGroups = true;
  for (uint32_t i = 0; i < table.Count(); ++i) {
    DataView record;
    if (!table.Record(i, 4, record)) return false;
    if (record.Empty()) continue;
    uint32_t nameOffset = 0;
    record.ReadU32(0, nameOffset);
    const char* name = nullptr;
    if (!ImageText(image, nameOffset, name)) return false;
    SetGroupName(int32_t(i), name != nullptr ? name : "");
  }
  return true;
}

// The loader hands the three chunks to the engine when the options select
// it and to the older sound table otherwise (AGRP is then skipped).
bool Sound_LoadChunk(const Chunk& chunk, const DataView& image) {
  Audio.engineOn = GameOptions.useAudioEngine;
  const bool ok = Audio.engineOn ? Audio_Load(chunk.payload, image) : Sound_Init(chunk.payload, image);
  if (!ok) ReportDamagedChunk(chunk, "a sound record leaves the file");
  return ok;
}

bool Audio_LoadChunk(const Chunk& chunk, const DataView& image) {
  const bool ok = GameOptions.useAudioEngine ? Audio_WAVs(chunk.payload, image, 0) : Wave_Init(chunk.payload, image);
  if (!ok) ReportDamagedChunk(chunk, "an audio entry leaves the file");
  return ok;
}

bool AudioGroup_LoadChunk(const Chunk& chunk, const DataView& image) {
  if (!GameOptions.useAudioEngine) return true;
  const bool ok = AudioGroup_Load(chunk.payload, image);
  if (!ok) ReportDamagedChunk(chunk, "an audio group record leaves the file");
  return ok;
}

// ---------------------------------------------------------------------------
// Preparing sounds

void Audio_PrepareSounds() {
  if (!AudioActive()) return;
  RegisterSounds(Audio.assets);
  for (CAudioSound* sound : Audio.assets) {
    if (sound != nullptr) AudioSound_Prepare(sound, 0);
  }
}

void Audio_PrepareGroup(int32_t group) {
  for (CAudioSound* sound : Audio.assets) {
    if (sound == nullptr || sound->group != group) continue;
    AudioSound_Prepare(sound, group);
    SoundLoaded(group);
  }
}

void AudioSound_Prepare(CAudioSound* sound, int32_t group) {
  if (Audio.noAudio || sound == nullptr || sound->audioData == nullptr) return;
  if (GroupCount() == 0) sound->group = 0;
  else if (sound->group != group) return;
  if (sound->streamed) {
    sound->resolvedPath.clear();
    return;
  }
  uint32_t count = 0;
  std::memcpy(&count, sound->audioData, 4);
  const uint8_t* bytes = sound->audioData + 4;
  if (sound->decodedOnLoad) {
    sound->compressedData = bytes;
    sound->compressedSize = int32_t(count);
    sound->deviceBuffer = int32_t(DecompressOgg(sound));
    alBufferOwnData(uint32_t(sound->deviceBuffer));
  } else if (sound->compressed) {
    sound->compressedData = bytes;
    sound->compressedSize = int32_t(count);
  } else {
    const uint32_t buffer = alCreateBufferFromWavImage(bytes, count);
    if (alGetError() == AL_NO_ERROR && buffer != 0) sound->deviceBuffer = int32_t(buffer);
  }
}

void AudioSound_ReleaseBuffer(CAudioSound* sound) {
  if (sound == nullptr || sound->deviceBuffer <= 0) return;
  const uint32_t buffer = uint32_t(sound->deviceBuffer);
  if (alIsBuffer(buffer)) {
    alDeleteBuffers(1, &buffer);
    sound->deviceBuffer = -1;
  }
}

void AudioSound_Free(CAudioSound* sound) {
  if (sound == nullptr) return;
  sound->fileName.clear();
  sound->resolvedPath.clear();
  AudioSound_ReleaseBuffer(sound);
  sound->queueVoice = nullptr;
}

// ---------------------------------------------------------------------------
// The step

void Audio_Tick() {
  if (!AudioActive()) return;
  const int64_t now = AudioClock_Now();
  if (Audio.firstStepTime == 0) Audio.firstStepTime = now;
  Audio.stepClock = now;
  alSetPlayTimestamp(now);
  alInitLastMixTime(now);
  TickGroups();
  if (Audio.listener != nullptr) Audio.listener->Apply();
  Audio_CheckALError("Audio_Tick Start");
  OggAudio.Tick(Audio.voices);
  FadeSounds(Audio.assets, now);
  FadeSounds(Audio.bufferSounds, now);
  FadeSounds(Audio.playQueues, now);
  VoicePass(now);
  Audio_EmitterPass();
  Audio_RecordingPass();
  Audio_QueuePass();
  if (const int32_t error = alGetError()) OutputConsole->Output("OpenAL error: %d (%s)\n", error, "Audio_Tick End");
}

void Audio_PostSystemStatus() {
  const DsMapPair pairs[] = {{"event_type", 0, "audio_system_status"}, {"status", 0, "available"}};
  PostAsyncEvent(CreateDsMapFromPairs(2, pairs), kEventSystem);
}

void Audio_Shutdown() {
  if (!Audio.engineOn) return;
  for (size_t i = 0; i < Audio.recorders.size(); ++i) Audio_StopRecording(int32_t(i));
  Audio_FreeAllRecorders();
  Audio_StopAll(true);
  OggAudio.StopAll();
  DestroyGroups();
  for (CAudioEmitter* emitter : Audio.emitters) {
    if (emitter != nullptr) std::fill(emitter->voices.begin(), emitter->voices.end(), nullptr);
  }
  FreeSources();
  Audio_FreeAllBufferSounds();
  DeleteSounds(Audio.assets);
  DeleteAll(Audio.voices);
  Audio.assetNames.clear();
  DeleteSounds(Audio.bufferSounds);
  DeleteSounds(Audio.playQueues);
  DeleteSounds(Audio.streams);
}

void Audio_ResetEngine() {
  Audio_Shutdown();
  // With the engine off the tables may still hold what a reader made.
  DeleteSounds(Audio.assets);
  DeleteSounds(Audio.playQueues);
  DeleteSounds(Audio.streams);
  DeleteAll(Audio.voices);
  DeleteAll(Audio.emitters);
  DestroyGroups();
  delete Audio.listener;
  Audio = AudioEngineState();
}

void Audio_SetNamesForTesting(const std::vector<std::string>& names) { Audio.assetNames = names; }
