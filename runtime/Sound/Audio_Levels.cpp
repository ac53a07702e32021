// Gains (set at once or faded linearly), pitch, track position and length.
#include <algorithm>
#include <cmath>

#include "runtime/Sound/AudioClock.h"
#include "runtime/Sound/AudioEngine.h"
#include "runtime/Sound/Audio_Ogg.h"
#include "runtime/Sound/DADavaVI/AL.h"
#include "runtime/Support/Console.h"

namespace {

constexpr float kPitchFloor = 0.0039f;
constexpr float kPitchCeiling = 256.0f;
constexpr int32_t kStreamFrameBytes = 16384;

// The gain rule shared by sounds and voices: at once when the time is 0
// (only when something changes), else a fade from the current gain.
// Answers true when the gain changed at once.
template <typename Record>
bool SetGainOrFade(Record& record, float gain, int32_t milliseconds) {
  if (milliseconds == 0) {
    if (gain == record.gain && record.fadeEndTime <= 0) return false;
    record.gain = gain;
    record.fadeEndTime = 0;
    return true;
  }
  record.fadeStartGain = record.gain;
  record.fadeTargetGain = gain;
  record.fadeStartTime = AudioClock_Now();
  // Times past 2,147,483 ms stay exact: the product is formed in 64 bits.
  record.fadeEndTime = record.fadeStartTime + int64_t(milliseconds) * 1000;
  return false;
}

}  // namespace

float Audio_EffectiveGain(const CAudioVoice* voice) {
  const CAudioSound* sound = Audio_GetSound(voice->soundId);
  float gain = voice->gain * (sound != nullptr ? sound->gain : 1.0f);
  if (voice->emitter != nullptr) gain *= voice->emitter->gain;
  return gain;
}

void Audio_ApplyVoiceGain(CAudioVoice* voice) {
  if (voice == nullptr || !voice->active || voice->stopCountdown != 0 || VoiceSource(voice) == 0) return;
  alSourcef(VoiceSource(voice), AL_GAIN, Audio_EffectiveGain(voice));
}

void Audio_ApplySoundGain(int32_t soundId) {
  for (CAudioVoice* voice : Audio.voices) {
    if (voice->soundId == soundId) Audio_ApplyVoiceGain(voice);
  }
}

void Audio_VoiceGain(CAudioVoice* voice, float gain, int32_t milliseconds) {
  if (voice != nullptr && SetGainOrFade(*voice, gain, milliseconds)) Audio_ApplyVoiceGain(voice);
}

void Audio_SoundGain(int32_t id, float gain, int32_t milliseconds) {
  if (!AudioActive()) return;
  gain = std::max(gain, 0.0f);
  if (IsVoiceId(id)) return Audio_VoiceGain(Audio_FindVoice(id), gain, milliseconds);
  CAudioSound* sound = Audio_GetSound(id);
  if (sound != nullptr && SetGainOrFade(*sound, gain, milliseconds)) Audio_ApplySoundGain(id);
}

void Audio_GroupGain(int32_t group, float gain, int32_t milliseconds) {
  for (size_t i = 0; i < Audio.assets.size(); ++i) {
    if (Audio.assets[i] != nullptr && Audio.assets[i]->group == group) {
      Audio_SoundGain(int32_t(i), gain, milliseconds);
    }
  }
}

void Audio_FadeStep(float& gain, float startGain, float targetGain, int64_t startTime, int64_t& endTime,
                    int64_t now) {
  if (endTime <= 0) return;
  if (now > endTime) {
    gain = targetGain;
    endTime = 0;
    return;
  }
  const double span = double(endTime - startTime);
  const double progress = span > 0 ? double(now - startTime) / span : 1.0;
  gain = float(double(startGain) + (double(targetGain) - double(startGain)) * progress);
}

float Audio_GetSoundGain(int32_t id) {
  if (!AudioActive()) return 0.0f;
  if (IsVoiceId(id)) {
    const CAudioVoice* voice = Audio_FindVoice(id);
    return voice != nullptr ? voice->gain : 0.0f;
  }
  const CAudioSound* sound = Audio_GetSound(id);
  return sound != nullptr ? sound->gain : 0.0f;
}

float Audio_GetSoundPitch(int32_t id) {
  if (!AudioActive()) return 1.0f;
  if (IsVoiceId(id)) {
    const CAudioVoice* voice = Audio_FindVoice(id);
    return voice != nullptr ? voice->pitch : 1.0f;
  }
  const CAudioSound* sound = Audio_GetSound(id);
  return sound != nullptr ? sound->pitch : 1.0f;
}

void Audio_SoundPitch(int32_t id, float pitch) {
  if (!AudioActive()) return;
  pitch = std::clamp(pitch, kPitchFloor, kPitchCeiling);
  if (IsVoiceId(id)) {
    CAudioVoice* voice = Audio_FindVoice(id);
    if (voice == nullptr) return;
    voice->pitch = pitch;
    if (VoiceSource(voice) != 0) alSourcef(VoiceSource(voice), AL_PITCH, pitch);
    return;
  }
  if (CAudioSound* sound = Audio_GetSound(id)) sound->pitch = pitch;
  for (CAudioVoice* voice : Audio.voices) {
    if (voice->soundId != id || !voice->active || voice->stopCountdown != 0) continue;
    const float emitterPitch = voice->emitter != nullptr ? voice->emitter->pitch : 1.0f;
    alSourcef(VoiceSource(voice), AL_PITCH, pitch * emitterPitch);
  }
}

float Audio_GetTrackPos(int32_t id) {
  if (!AudioActive()) return 0.0f;
  const CAudioVoice* voice = nullptr;
  if (IsVoiceId(id)) {
    voice = Audio_FindVoice(id);
  } else if (IsPlayQueueId(id)) {
    voice = Audio_FindVoiceBySound(id);
  } else {
    const CAudioSound* sound = Audio_GetSound(id);
    return sound != nullptr ? sound->startOffset : 0.0f;
  }
  if (voice == nullptr) return 0.0f;
  CAudioSound* sound = Audio_GetSound(voice->soundId);
  if (sound == nullptr) return 0.0f;
  float position = 0.0f;
  if (!sound->PlaysThroughOgg()) {
    alGetSourcef(VoiceSource(voice), AL_SEC_OFFSET, &position);
  } else {
    if (voice->stopRequested) return 0.0f;
    if (sound->sampleRate <= 0) OggAudio.PrepareSoundInfo(sound);
    int32_t sampleOffset = 0;
    alGetSourcei(VoiceSource(voice), AL_SAMPLE_OFFSET, &sampleOffset);
    Audio_CheckALError("Audio_GetTrackPos");
    int32_t played = 0;
    float startTime = 0.0f;
    if (!OggAudio.ChannelProgress(voice->sourceIndex, &played, &startTime) || sound->sampleRate <= 0) return 0.0f;
    int32_t processed = 0;
    alGetSourcei(VoiceSource(voice), AL_BUFFERS_PROCESSED, &processed);
    const int32_t framesPerPiece = kStreamFrameBytes / (std::max(sound->channels, 1) * 2);
    const int64_t frames = int64_t(played + processed) * framesPerPiece + sampleOffset;
    position = float(frames) / float(sound->sampleRate) + startTime;
  }
  const float length = sound->length;
  if (length > 0.0f && position > length) position = voice->loop ? std::fmod(position, length) : length;
  return position;
}

void Audio_SetTrackPos(int32_t id, float seconds) {
  if (!AudioActive()) return;
  seconds = std::max(seconds, 0.0f);
  if (!IsVoiceId(id)) {
    if (IsPlayQueueId(id)) {
      OutputConsole->Output("Error: audio_sound_set_track_position not supported on sound queues.\n");
      return;
    }
    CAudioSound* sound = Audio_GetSound(id);
    if (sound != nullptr && seconds < Audio_SoundLength(id)) sound->startOffset = seconds;
    return;
  }
  CAudioVoice* voice = Audio_FindVoice(id);
  const CAudioSound* sound = voice != nullptr ? Audio_GetSound(voice->soundId) : nullptr;
  if (sound == nullptr) return;
  if (sound->PlaysThroughOgg()) return OggAudio.SetChannelPosition(voice->sourceIndex, seconds);
  if (!Audio_IsVoicePlaying(voice)) return;
  alSourcef(VoiceSource(voice), AL_SEC_OFFSET, seconds);
  Audio_CheckALError("Set track position failed");
}

float Audio_SoundLength(int32_t id) {
  if (!AudioActive()) return -1.0f;
  CAudioSound* sound = nullptr;
  if (IsVoiceId(id)) {
    const CAudioVoice* voice = Audio_FindVoice(id);
    sound = voice != nullptr ? Audio_GetSound(voice->soundId) : nullptr;
  } else {
    sound = Audio_GetSound(id);
  }
  if (sound == nullptr) return -1.0f;
  if (sound->length > 0.0f) return sound->length;
  if (sound->PlaysThroughOgg()) {
    OggAudio.PrepareSoundInfo(sound);
    return sound->length;
  }
  if (sound->deviceBuffer > 0) {
    int32_t size = 0, bits = 0, channels = 0, frequency = 0;
    const uint32_t buffer = uint32_t(sound->deviceBuffer);
    alGetBufferi(buffer, AL_SIZE, &size);
    alGetBufferi(buffer, AL_BITS, &bits);
    alGetBufferi(buffer, AL_CHANNELS, &channels);
    alGetBufferi(buffer, AL_FREQUENCY, &frequency);
    if (alGetError() != AL_NO_ERROR || channels <= 0 || bits < 8 || frequency <= 0) return -1.0f;
    const uint32_t frames = (uint32_t(size) / uint32_t(channels)) / (uint32_t(bits) / 8);
    sound->length = float(double(frames) / double(frequency));
  }
  return sound->length;
}
