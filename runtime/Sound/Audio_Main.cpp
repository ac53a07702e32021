// Sounds, voices and playback: the id space, finding a voice for a play
// (reuse, growth up to the limit, or stealing by priority), plain play,
// stop, pause and resume, and the queries scripts ask about them.
#include <algorithm>

#include "runtime/Sound/AudioEngine.h"
#include "runtime/Sound/Audio_Group.h"
#include "runtime/Sound/Audio_Ogg.h"
#include "runtime/Sound/DADavaVI/AL.h"
#include "runtime/IO/Sandbox.h"
#include "runtime/Support/Console.h"

AudioEngineState Audio;

namespace {

constexpr float kSoftStopPriority = -1e9f;

CAudioSound* Slot(const std::vector<CAudioSound*>& table, int32_t index) {
  return index >= 0 && size_t(index) < table.size() ? table[size_t(index)] : nullptr;
}

int32_t SourceState(const CAudioVoice* voice) {
  int32_t state = AL_INITIAL;
  if (VoiceSource(voice) != 0) alGetSourcei(VoiceSource(voice), AL_SOURCE_STATE, &state);
  return state;
}

void DetachFromEmitter(CAudioVoice* voice) {
  if (voice->emitter != nullptr) voice->emitter->RemoveVoice(voice);
  voice->emitter = nullptr;
}

// Every voice of an id: the found voice for a voice id, else every voice
// that plays the sound id (including soft-stopping ones where the caller
// filters).
template <typename Action>
void ForVoicesOf(int32_t id, Action action) {
  if (IsVoiceId(id)) {
    if (CAudioVoice* voice = Audio_FindVoice(id)) action(voice);
    return;
  }
  for (CAudioVoice* voice : Audio.voices) {
    if (voice->soundId == id) action(voice);
  }
}

bool GroupReady(CAudioSound* sound) { return IsGroupLoaded(sound->group); }

}  // namespace

uint32_t VoiceSource(const CAudioVoice* voice) {
  if (voice == nullptr || voice->sourceIndex < 0 || size_t(voice->sourceIndex) >= Audio.sources.size()) return 0;
  return Audio.sources[size_t(voice->sourceIndex)];
}

CAudioSound* Audio_GetSound(int32_t id) {
  if (id < 0) return nullptr;
  if (id < kBufferSoundBase) return Slot(Audio.assets, id);
  if (id < kPlayQueueBase) return Slot(Audio.bufferSounds, id - kBufferSoundBase);
  if (id < kStreamBase) return Slot(Audio.playQueues, id - kPlayQueueBase);
  if (id < kVoiceBase) {
    CAudioSound* stream = Slot(Audio.streams, id - kStreamBase);
    return stream != nullptr && !stream->destroyed ? stream : nullptr;
  }
  return nullptr;
}

CAudioVoice* Audio_FindVoice(int32_t voiceId) {
  for (CAudioVoice* voice : Audio.voices) {
    if (voice->active && voice->stopCountdown == 0 && voice->voiceId == voiceId) return voice;
  }
  return nullptr;
}

CAudioVoice* Audio_FindVoiceBySound(int32_t soundId) {
  for (CAudioVoice* voice : Audio.voices) {
    if (voice->stopCountdown == 0 && voice->soundId == soundId) return voice;
  }
  return nullptr;
}

CAudioVoice* Audio_AllocVoice(int32_t soundId, float priority) {
  if (Audio.noAudio) return nullptr;
  CAudioSound* sound = Audio_GetSound(soundId);
  const bool streamedRequest = sound != nullptr && sound->PlaysThroughOgg();
  if (sound != nullptr && sound->isQueue) {
    if (CAudioVoice* voice = Audio_FindVoiceBySound(soundId)) return voice;
  }
  for (CAudioVoice* voice : Audio.voices) {
    if (IsPlayQueueId(voice->soundId)) {
      int32_t queued = -1;
      alGetSourcei(VoiceSource(voice), AL_BUFFERS_QUEUED, &queued);
      if (queued > 0) continue;
    }
    if (!voice->active) return voice;
    if (!voice->streamed) {
      const int32_t state = SourceState(voice);
      if (state == AL_STOPPED || state == AL_INITIAL) {
        Audio_ResetVoice(voice);
        return voice;
      }
      continue;
    }
    if (voice->stopRequested && streamedRequest && voice->stopCountdown == 0) {
      DetachFromEmitter(voice);
      return voice;
    }
  }
  if (int32_t(Audio.voices.size()) < Audio.voiceLimit) {
    auto* voice = new CAudioVoice;
    voice->listenerMask = Audio.defaultListenerMask;
    voice->sourceIndex = int32_t(Audio.voices.size());
    Audio.voices.push_back(voice);
    return voice;
  }
  CAudioVoice* chosen = nullptr;
  for (CAudioVoice* voice : Audio.voices) {
    if (voice->streamed && !streamedRequest) continue;
    if (voice->priority < priority && (chosen == nullptr || voice->priority < chosen->priority)) chosen = voice;
  }
  if (chosen != nullptr) Audio_StopVoice(chosen, true);
  return chosen;
}

void Audio_BeginVoice(CAudioVoice* voice, int32_t soundId, float priority, bool loop) {
  // Ids rise by one per play and are never reused; past the largest 32-bit
  // value they start again at the base + 1 rather than going negative (a
  // negative id would read as a sound id).
  voice->voiceId = Audio.nextVoiceId;
  Audio.nextVoiceId = Audio.nextVoiceId == INT32_MAX ? kVoiceBase + 1 : Audio.nextVoiceId + 1;
  voice->soundId = soundId;
  voice->gain = 1.0f;
  voice->pitch = 1.0f;
  voice->fadeEndTime = 0;
  voice->loop = loop;
  voice->priority = priority;
}

int32_t Audio_PlaySound(int32_t soundId, float priority, int32_t loop) {
  if (!AudioActive()) return -1;
  CAudioSound* sound = Audio_GetSound(soundId);
  if (sound == nullptr) {
    OutputConsole->Output("Error: no sound exists for soundid %d\n", soundId);
    return 0;
  }
  if (!GroupReady(sound)) {
    OutputConsole->Output("%s: Audio Group %d is not loaded\n", Audio_GetName(soundId), sound->group);
    return -1;
  }
  CAudioVoice* voice = Audio_AllocVoice(soundId, priority);
  if (voice == nullptr) return -1;
  if (sound->isQueue && SourceState(voice) == AL_PLAYING) return -1;
  if (const int32_t error = alGetError()) OutputConsole->Output("Error before playing sample %d\n", error);
  Audio_BeginVoice(voice, soundId, priority, loop > 0);
  voice->listenerMask = Audio.defaultListenerMask;
  const uint32_t source = VoiceSource(voice);
  alSourcef(source, AL_MAX_DISTANCE, Audio.defaultMaxDistance);
  alSourcef(source, AL_GAIN, sound->gain);
  alSourcef(source, AL_PITCH, sound->pitch);
  alSourcei(source, AL_SOURCE_RELATIVE, 1);
  alSource3f(source, AL_POSITION, 0, 0, 0);
  alSource3f(source, AL_VELOCITY, 0, 0, 0);
  Audio_StartVoice(sound, voice);
  if (const int32_t error = alGetError()) OutputConsole->Output("Error playing simple sound %d\n", error);
  return voice->voiceId;
}

bool Audio_StartVoice(CAudioSound* sound, CAudioVoice* voice) {
  if (Audio.noAudio || sound == nullptr || voice == nullptr) return false;
  const uint32_t source = VoiceSource(voice);
  bool started = false;
  if (sound->isQueue) {
    alSourcePlay(source);
    started = true;
  } else if (sound->PlaysThroughOgg()) {
    if (sound->streamed && sound->resolvedPath.empty()) {
      const std::string path = BundlePathOf(sound->fileName.c_str());
      if (!path.empty() && FileExistsUTF8(path.c_str())) sound->resolvedPath = path;
    }
    started = OggAudio.PlaySound(voice->sourceIndex, sound, voice->loop, sound->startOffset, voice->listenerMask,
                                 -1) != -1;
  } else if (sound->deviceBuffer > 0) {
    alSourcei(source, AL_BUFFER, sound->deviceBuffer);
    alBufferSetName(uint32_t(sound->deviceBuffer), sound->fileName.c_str());
    if (alGetError() != AL_NO_ERROR) OutputConsole->Output("Error setting sample buffer\n");
    alSourcei(source, AL_LOOPING, voice->loop ? 1 : 0);
    alSetPlayMask(voice->listenerMask);
    alSourcePlay(source);
    // The offset goes after the play: a play rewinds a source that was not
    // paused, which would undo an offset set before it.
    if (sound->startOffset > 0.0f) {
      alSourcef(source, AL_SEC_OFFSET, sound->startOffset);
      Audio_CheckALError("set track position offset failed");
    }
    started = true;
  }
  if (started) {
    voice->stopRequested = false;
    voice->streamed = sound->PlaysThroughOgg();
    voice->active = true;
  } else {
    DetachFromEmitter(voice);
  }
  return started;
}

void Audio_StopVoice(CAudioVoice* voice, bool immediate) {
  if (Audio.noAudio || voice == nullptr) return;
  if (!voice->active && !IsPlayQueueId(voice->soundId)) return;
  if (!immediate) {
    if (voice->stopCountdown != 0) return;
    voice->stopCountdown = 1;
    voice->gain = 0.0f;
    voice->priority = kSoftStopPriority;
    alSourcef(VoiceSource(voice), AL_GAIN, 0.0f);
    return;
  }
  voice->stopRequested = true;
  CAudioSound* sound = Audio_GetSound(voice->soundId);
  if (sound != nullptr && sound->PlaysThroughOgg()) {
    OggAudio.StopChannel(voice->sourceIndex);
    return;
  }
  alSourceStop(VoiceSource(voice));
  if (const int32_t error = alGetError()) {
    OutputConsole->Output("Error stopping sound %d error code %d\n", voice->soundId, error);
  }
  Audio_ResetVoice(voice);
}

void Audio_ResetVoice(CAudioVoice* voice) {
  if (voice == nullptr) return;
  voice->active = false;
  voice->stopCountdown = 0;
  voice->stopRequested = false;
  DetachFromEmitter(voice);
  Audio_PostQueueEvents(voice, voice->soundId, true);
  alSourcei(VoiceSource(voice), AL_BUFFER, 0);
}

void Audio_StopSound(int32_t id) {
  if (!AudioActive()) return;
  if (IsVoiceId(id)) return Audio_StopVoice(Audio_FindVoice(id), false);
  for (CAudioVoice* voice : Audio.voices) {
    if (voice->soundId == id && !voice->stopRequested) Audio_StopVoice(voice, false);
  }
}

void Audio_StopAll(bool immediate) {
  if (!AudioActive()) return;
  for (CAudioVoice* voice : Audio.voices) Audio_StopVoice(voice, immediate);
}

void Audio_PauseSound(int32_t id) {
  if (AudioActive()) ForVoicesOf(id, Audio_PauseVoice);
}
void Audio_ResumeSound(int32_t id) {
  if (AudioActive()) ForVoicesOf(id, Audio_ResumeVoice);
}

void Audio_PauseAll() {
  if (!AudioActive()) return;
  for (CAudioVoice* voice : Audio.voices) {
    if (voice->active) Audio_PauseVoice(voice);
  }
}

void Audio_ResumeAll() {
  if (!AudioActive()) return;
  for (CAudioVoice* voice : Audio.voices) {
    if (voice->active) Audio_ResumeVoice(voice);
  }
}

void Audio_PauseVoice(CAudioVoice* voice) {
  if (voice == nullptr || !voice->active) return;
  CAudioSound* sound = Audio_GetSound(voice->soundId);
  if (sound == nullptr) return;
  if (sound->PlaysThroughOgg()) return OggAudio.PauseChannel(voice->sourceIndex);
  if (SourceState(voice) != AL_PLAYING) return;
  alSourcePause(VoiceSource(voice));
  if (const int32_t error = alGetError()) {
    OutputConsole->Output("Error pausing sound %d error code %d\n", voice->soundId, error);
  }
}

void Audio_ResumeVoice(CAudioVoice* voice) {
  if (voice == nullptr) return;
  CAudioSound* sound = Audio_GetSound(voice->soundId);
  if (sound != nullptr && sound->PlaysThroughOgg()) return OggAudio.ResumeChannel(voice->sourceIndex);
  if (SourceState(voice) != AL_PAUSED) return;
  alSetPlayMask(voice->listenerMask);
  alSourcePlay(VoiceSource(voice));
  if (const int32_t error = alGetError()) {
    OutputConsole->Output("Error resuming sound %d error code %d\n", voice->soundId, error);
  }
}

bool Audio_IsVoicePlaying(const CAudioVoice* voice) {
  if (voice == nullptr || !voice->active) return false;
  const CAudioSound* sound = Audio_GetSound(voice->soundId);
  if (sound == nullptr) return false;
  if (sound->PlaysThroughOgg()) return true;
  const int32_t state = SourceState(voice);
  return state == AL_PLAYING || state == AL_PAUSED;
}

bool Audio_IsVoicePaused(const CAudioVoice* voice) {
  return voice != nullptr && voice->active && SourceState(voice) == AL_PAUSED;
}

bool Audio_IsPlaying(int32_t id) {
  if (!AudioActive()) return false;
  if (IsVoiceId(id)) {
    const CAudioVoice* voice = Audio_FindVoice(id);
    return voice != nullptr && voice->stopCountdown == 0 && Audio_IsVoicePlaying(voice);
  }
  return std::any_of(Audio.voices.begin(), Audio.voices.end(), [id](const CAudioVoice* voice) {
    return voice->soundId == id && voice->stopCountdown == 0 && Audio_IsVoicePlaying(voice);
  });
}

bool Audio_IsPaused(int32_t id) {
  if (!AudioActive()) return false;
  if (IsVoiceId(id)) return Audio_IsVoicePaused(Audio_FindVoice(id));
  return std::any_of(Audio.voices.begin(), Audio.voices.end(),
                     [id](const CAudioVoice* voice) { return voice->soundId == id && Audio_IsVoicePaused(voice); });
}

bool Audio_Exists(int32_t id) {
  if (Audio.noAudio) return false;
  if (IsVoiceId(id)) return Audio_IsVoicePlaying(Audio_FindVoice(id));
  if (IsStreamId(id) || IsPlayQueueId(id)) return true;
  return id >= 0 && id < kBufferSoundBase && Slot(Audio.assets, id) != nullptr;
}

int32_t Audio_GetType(int32_t id) {
  if (Audio.noAudio) return -1;
  const CAudioSound* sound = Audio_GetSound(id);
  if (sound == nullptr) return -1;
  return sound->streamed ? 1 : 0;
}

const char* Audio_GetName(int32_t id) {
  if (!Audio.engineOn) return "<undefined>";
  if (IsVoiceId(id)) {
    const CAudioVoice* voice = Audio_FindVoice(id);
    id = voice != nullptr ? voice->soundId : -1;
  }
  if (id >= 0 && size_t(id) < Audio.assetNames.size() && id < kBufferSoundBase) {
    return Audio.assetNames[size_t(id)].c_str();
  }
  return "<undefined>";
}

int Audio_FindByName(const char* name) {
  if (name == nullptr) return -1;
  int found = -1;
  for (size_t i = 0; i < Audio.assetNames.size(); ++i) {
    if (!Audio.assetNames[i].empty() && Audio.assetNames[i] == name) found = int(i);
  }
  return found;
}

void Audio_StopGroup(int32_t group) {
  for (CAudioVoice* voice : Audio.voices) {
    const CAudioSound* sound = Audio_GetSound(voice->soundId);
    if (voice->active && sound != nullptr && sound->group == group) Audio_StopVoice(voice, false);
  }
}

bool Audio_GroupIdle(int32_t group) {
  for (const CAudioVoice* voice : Audio.voices) {
    const CAudioSound* sound = Audio_GetSound(voice->soundId);
    if (voice->active && sound != nullptr && sound->group == group) return false;
  }
  return true;
}

int32_t Audio_CheckALError(const char* label) {
  const int32_t error = alGetError();
  if (error == AL_NO_ERROR) return error;
  if (label != nullptr) OutputConsole->Output("OpenAL error: %d (%s)\n", error, label);
  else OutputConsole->Output("OpenAL error: %d\n", error);
  return error;
}
