// Emitters, the listener, listener masks, falloff models and the two
// positional plays.
#include <algorithm>

#include "runtime/DataStructures/DsMap.h"
#include "runtime/Sound/AudioEngine.h"
#include "runtime/Sound/Audio_Group.h"
#include "runtime/Sound/DADavaVI/AL.h"
#include "runtime/Sound/DADavaVI/ALC.h"
#include "runtime/Support/Console.h"

namespace {

constexpr int32_t kEmitterGrowth = 8;

CAudioEmitter* ActiveEmitter(int32_t index) {
  CAudioEmitter* emitter = Audio_GetEmitter(index);
  return emitter != nullptr && emitter->active ? emitter : nullptr;
}

// The engine-on and sound checks shared by the positional plays: the sound
// when it may play, else null with *result set.
CAudioSound* PlayableSound(int32_t soundId, int32_t* result) {
  CAudioSound* sound = Audio_GetSound(soundId);
  if (sound == nullptr) {
    OutputConsole->Output("Error: no sound exists for soundid %d\n", soundId);
    *result = 0;
    return nullptr;
  }
  if (!IsGroupLoaded(sound->group)) {
    OutputConsole->Output("%s: Audio Group %d is not loaded\n", Audio_GetName(soundId), sound->group);
    *result = 0;
    return nullptr;
  }
  return sound;
}

// A voice picked and begun for a sound that can play, or null with
// *failure what the play call answers then (0 for a sound that cannot play,
// -1 when no voice is to be had).
CAudioVoice* BeginPlayableVoice(int32_t soundId, float priority, int32_t loop, CAudioSound** sound, int32_t* failure) {
  *sound = PlayableSound(soundId, failure);
  if (*sound == nullptr) return nullptr;
  CAudioVoice* voice = Audio_AllocVoice(soundId, priority);
  if (voice == nullptr) {
    *failure = -1;
    return nullptr;
  }
  Audio_BeginVoice(voice, soundId, priority, loop > 0);
  return voice;
}

void LogError(const char* text) {
  if (alGetError() != AL_NO_ERROR) OutputConsole->Output("%s", text);
}

}  // namespace

// ---------------------------------------------------------------------------
// CAudioEmitter

void CAudioEmitter::Reset() {
  x = y = z = vx = vy = vz = 0.0f;
  active = false;
  falloffReference = 100.0f;
  falloffMaximum = 100000.0f;
  falloffFactor = 1.0f;
  gain = 1.0f;
  pitch = 1.0f;
  listenerMask = Audio.defaultListenerMask;
  // The voices are left alone: they are only forgotten here.
  voices.clear();
}

void CAudioEmitter::AddVoice(CAudioVoice* voice) {
  voice->emitter = this;
  voice->listenerMask = listenerMask;
  for (CAudioVoice*& slot : voices) {
    if (slot == nullptr || !slot->active) {
      slot = voice;
      return;
    }
  }
  voices.push_back(voice);
}

void CAudioEmitter::RemoveVoice(CAudioVoice* voice) {
  for (CAudioVoice*& slot : voices) {
    if (slot == voice) slot = nullptr;
  }
  voice->emitter = nullptr;
}

// ---------------------------------------------------------------------------
// Emitters

CAudioEmitter* Audio_GetEmitter(int32_t index) {
  return index >= 0 && size_t(index) < Audio.emitters.size() ? Audio.emitters[size_t(index)] : nullptr;
}

int32_t Audio_CreateEmitter() {
  if (!AudioActive()) return -1;
  size_t chosen = Audio.emitters.size();
  for (size_t i = 0; i < Audio.emitters.size(); ++i) {
    if (Audio.emitters[i] == nullptr) Audio.emitters[i] = new CAudioEmitter;
    if (!Audio.emitters[i]->active) {
      chosen = i;
      break;
    }
  }
  if (chosen == Audio.emitters.size()) Audio.emitters.resize(Audio.emitters.size() + kEmitterGrowth, nullptr);
  if (Audio.emitters[chosen] == nullptr) Audio.emitters[chosen] = new CAudioEmitter;
  CAudioEmitter* emitter = Audio.emitters[chosen];
  emitter->Reset();
  emitter->active = true;
  return int32_t(chosen);
}

void Audio_FreeEmitter(int32_t index) {
  if (!AudioActive()) return;
  CAudioEmitter* emitter = Audio_GetEmitter(index);
  if (emitter == nullptr) return;
  for (CAudioVoice* voice : emitter->voices) {
    if (voice != nullptr && voice->active && voice->stopCountdown == 0 && VoiceSource(voice) != 0) {
      Audio_StopSound(voice->voiceId);
    }
  }
  emitter->active = false;
}

bool Audio_EmitterExists(int32_t index) { return !Audio.noAudio && ActiveEmitter(index) != nullptr; }

int32_t Audio_EmitterCount() {
  return int32_t(std::count_if(Audio.emitters.begin(), Audio.emitters.end(), [](auto* e) { return e != nullptr; }));
}

int32_t CountAudioEmitters() { return Audio_EmitterCount(); }

void Audio_EmitterFalloff(int32_t index, float reference, float maximum, float factor) {
  CAudioEmitter* emitter = Audio_GetEmitter(index);
  if (Audio.noAudio || emitter == nullptr) return;
  emitter->falloffReference = reference;
  emitter->falloffMaximum = maximum;
  emitter->falloffFactor = factor;
  for (CAudioVoice* voice : emitter->voices) {
    if (!Audio_IsVoicePlaying(voice)) continue;
    const uint32_t source = VoiceSource(voice);
    alSourcef(source, AL_MAX_DISTANCE, maximum);
    alSourcef(source, AL_REFERENCE_DISTANCE, reference);
    alSourcef(source, AL_ROLLOFF_FACTOR, factor);
    LogError("Error updating emitter\n");
  }
}

void Audio_EmitterGain(int32_t index, float gain) {
  CAudioEmitter* emitter = Audio_GetEmitter(index);
  if (!Audio.noAudio && emitter != nullptr && gain >= 0.0f) emitter->gain = gain;
}

void Audio_EmitterPitch(int32_t index, float pitch) {
  CAudioEmitter* emitter = Audio_GetEmitter(index);
  if (Audio.noAudio || emitter == nullptr || !(pitch >= 0.0f)) return;
  emitter->pitch = pitch;
  for (CAudioVoice* voice : emitter->voices) {
    if (voice == nullptr || !voice->active || voice->stopCountdown != 0 || VoiceSource(voice) == 0) continue;
    if (const CAudioSound* sound = Audio_GetSound(voice->soundId)) {
      alSourcef(VoiceSource(voice), AL_PITCH, sound->pitch * pitch);
    }
  }
}

void Audio_EmitterPosition(int32_t index, float x, float y, float z) {
  if (CAudioEmitter* emitter = Audio_GetEmitter(index); emitter != nullptr && !Audio.noAudio) {
    emitter->x = x, emitter->y = y, emitter->z = z;
  }
}

void Audio_EmitterVelocity(int32_t index, float x, float y, float z) {
  if (CAudioEmitter* emitter = Audio_GetEmitter(index); emitter != nullptr && !Audio.noAudio) {
    emitter->vx = x, emitter->vy = y, emitter->vz = z;
  }
}

void Audio_EmitterListenerMask(int32_t index, uint32_t mask) {
  if (CAudioEmitter* emitter = Audio_GetEmitter(index); emitter != nullptr && !Audio.noAudio) {
    emitter->listenerMask = mask;
  }
}

void Audio_EmitterPass() {
  for (CAudioEmitter* emitter : Audio.emitters) {
    if (emitter == nullptr || !emitter->active) continue;
    for (CAudioVoice*& voice : emitter->voices) {
      if (voice == nullptr) continue;
      const CAudioSound* sound = Audio_GetSound(voice->soundId);
      bool stays = voice->active && sound != nullptr;
      if (stays && !sound->PlaysThroughOgg()) {
        int32_t state = AL_INITIAL;
        alGetSourcei(VoiceSource(voice), AL_SOURCE_STATE, &state);
        stays = state == AL_PLAYING || state == AL_PAUSED;
      }
      if (stays) {
        alSource3f(VoiceSource(voice), AL_POSITION, emitter->x, emitter->y, emitter->z);
        alSource3f(VoiceSource(voice), AL_VELOCITY, emitter->vx, emitter->vy, emitter->vz);
        LogError("Error updating emitter\n");
        continue;
      }
      voice->active = false;
      voice->stopCountdown = 0;
      voice->stopRequested = false;
      voice->emitter = nullptr;
      voice = nullptr;
    }
  }
}

// ---------------------------------------------------------------------------
// Listener

void CAudioListener::Apply() {
  if (alcGetCurrentContext() == nullptr) return;
  alListener3f(AL_POSITION, position[0], position[1], position[2]);
  if (const int32_t error = alGetError()) OutputConsole->Output("Error setting listener position %d\n", error);
  alListener3f(AL_VELOCITY, velocity[0], velocity[1], velocity[2]);
  if (const int32_t error = alGetError()) OutputConsole->Output("Error setting listener velocity %d\n", error);
  const float orientation[6] = {lookAt[0], lookAt[1], lookAt[2], up[0], up[1], up[2]};
  alListenerfv(AL_ORIENTATION, orientation);
  if (const int32_t error = alGetError()) OutputConsole->Output("Error setting listener orientation %d\n", error);
}

void CAudioListener::SetGain(float value) {
  gain = value;
  alListenerf(AL_GAIN, value);
}

int32_t Audio_ListenerData(int32_t index) {
  const CAudioListener* l = Audio.listener;
  if (index != 0 || l == nullptr) return -1;
  const DsMapPair pairs[] = {
      {"x", l->position[0], nullptr},      {"y", l->position[1], nullptr},      {"z", l->position[2], nullptr},
      {"vx", l->velocity[0], nullptr},     {"vy", l->velocity[1], nullptr},     {"vz", l->velocity[2], nullptr},
      {"lookat_x", l->lookAt[0], nullptr}, {"lookat_y", l->lookAt[1], nullptr}, {"lookat_z", l->lookAt[2], nullptr},
      {"up_x", l->up[0], nullptr},         {"up_y", l->up[1], nullptr},         {"up_z", l->up[2], nullptr},
  };
  return CreateDsMapFromPairs(12, pairs);
}

int32_t Audio_ListenerInfo(int32_t index) {
  if (index != 0) return -1;
  const DsMapPair pairs[] = {{"name", 0, "default"}, {"mask", 1, nullptr}, {"index", 0, nullptr}};
  return CreateDsMapFromPairs(3, pairs);
}

void Audio_SetVoiceListenerMask(int32_t voiceId, uint32_t mask) {
  if (!IsVoiceId(voiceId)) return;
  CAudioVoice* voice = Audio_FindVoice(voiceId);
  if (voice == nullptr) return;
  voice->listenerMask = mask;
  alSourceSetMixMask(VoiceSource(voice), mask);
}

uint32_t Audio_GetVoiceListenerMask(int32_t id) {
  if (!AudioActive() || !IsVoiceId(id)) return 1;
  const CAudioVoice* voice = Audio_FindVoice(id);
  return voice != nullptr ? voice->listenerMask : 1;
}

// ---------------------------------------------------------------------------
// Falloff and positional plays

namespace {
constexpr int32_t kModels[] = {AL_NONE,
                               AL_INVERSE_DISTANCE,
                               AL_INVERSE_DISTANCE_CLAMPED,
                               AL_LINEAR_DISTANCE,
                               AL_LINEAR_DISTANCE_CLAMPED,
                               AL_EXPONENT_DISTANCE,
                               AL_EXPONENT_DISTANCE_CLAMPED};
}

void Audio_SetFalloffModel(int32_t model) {
  Audio.falloffModel = model;
  if (model >= 0 && model <= 6) alDistanceModel(kModels[model]);
  else OutputConsole->Output("Attempting to set audio falloff to unknown model\n");
}

int32_t Audio_GetFalloffModel() {
  if (Audio.falloffModel >= 0 && Audio.falloffModel <= 6) return kModels[Audio.falloffModel];
  OutputConsole->Output("Audio falloff is an unknown model\n");
  return -1;
}

int32_t Audio_PlaySoundAt(int32_t soundId, float x, float y, float z, float reference, float maximum, float factor,
                          int32_t loop, float priority) {
  if (!AudioActive()) return -1;
  CAudioSound* sound = nullptr;
  int32_t failure = 0;
  CAudioVoice* voice = BeginPlayableVoice(soundId, priority, loop, &sound, &failure);
  if (voice == nullptr) return failure;
  voice->listenerMask = Audio.defaultListenerMask;
  LogError("Error prior to playing sample\n");
  const uint32_t source = VoiceSource(voice);
  alSourcei(source, AL_SOURCE_RELATIVE, 0);
  alSourcef(source, AL_GAIN, sound->gain);
  alSourcef(source, AL_PITCH, sound->pitch);
  LogError("Error setting sample buffer\n");
  alSourcef(source, AL_MAX_DISTANCE, maximum);
  alSourcei(source, AL_DISTANCE_MODEL, Audio_GetFalloffModel());
  LogError("Error playing sample\n");
  alSourcef(source, AL_REFERENCE_DISTANCE, reference);
  alSourcef(source, AL_ROLLOFF_FACTOR, factor);
  alSource3f(source, AL_POSITION, x, y, z);
  alSource3f(source, AL_VELOCITY, 0, 0, 0);
  LogError("Error updating sample position\n");
  Audio_StartVoice(sound, voice);
  return voice->voiceId;
}

int32_t Audio_PlaySoundOn(int32_t emitterIndex, int32_t soundId, int32_t loop, float priority) {
  if (!AudioActive()) return -1;
  if (const int32_t error = alGetError()) OutputConsole->Output("Error prior to playing sample 2 %d\n", error);
  if (emitterIndex < 0 || size_t(emitterIndex) >= Audio.emitters.size()) return -1;
  CAudioEmitter* emitter = ActiveEmitter(emitterIndex);
  if (emitter == nullptr) {
    OutputConsole->Output("Audio_PlaySound Attempting to play sound on inactive emitter %d\n", emitterIndex);
    return -1;
  }
  CAudioSound* sound = nullptr;
  int32_t failure = 0;
  CAudioVoice* voice = BeginPlayableVoice(soundId, priority, loop, &sound, &failure);
  if (voice == nullptr) return failure;
  emitter->AddVoice(voice);
  if (const int32_t error = alGetError()) OutputConsole->Output("Error prior to playing sample %d\n", error);
  const uint32_t source = VoiceSource(voice);
  alSourcei(source, AL_SOURCE_RELATIVE, 0);
  alSourcef(source, AL_MAX_DISTANCE, emitter->falloffMaximum);
  alSourcei(source, AL_DISTANCE_MODEL, Audio_GetFalloffModel());
  alSourcef(source, AL_GAIN, sound->gain * emitter->gain);
  alSourcef(source, AL_PITCH, sound->pitch * emitter->pitch);
  alSourcef(source, AL_REFERENCE_DISTANCE, emitter->falloffReference);
  alSourcef(source, AL_ROLLOFF_FACTOR, emitter->falloffFactor);
  alSource3f(source, AL_POSITION, emitter->x, emitter->y, emitter->z);
  alSource3f(source, AL_VELOCITY, emitter->vx, emitter->vy, emitter->vz);
  if (!Audio_StartVoice(sound, voice)) emitter->RemoveVoice(voice);
  if (const int32_t error = alGetError()) OutputConsole->Output("Error playing sample %d\n", error);
  return voice->voiceId;
}
