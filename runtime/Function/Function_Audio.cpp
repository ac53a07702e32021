#include "runtime/Function/Function_Audio.h"

#include <algorithm>
#include <string>

#include "runtime/Base/Value.h"
#include "runtime/Code/Arguments.h"
#include "runtime/Code/BuiltinFunctions.h"
#include "runtime/Main/CommandLine.h"
#include "runtime/Sound/AudioEngine.h"
#include "runtime/Sound/Audio_Group.h"
#include "runtime/Sound/Audio_Ogg.h"
#include "runtime/Sound/Sound_Main.h"
#include "runtime/Sound/Sound_Table.h"
#include "runtime/Support/Console.h"
#include "runtime/Support/Error.h"

namespace {

using Handler = void (*)(ScriptValue&, CInstance*, CInstance*, int32_t, ScriptValue*);

constexpr uint32_t kOverlayAudio = 0x10;
constexpr uint32_t kOverlaySyncGroup = 0x20;

// Handler bodies: `r` the result, `a` the arguments.
#define AUDIO_BUILTIN(name) void name(ScriptValue& r, CInstance*, CInstance*, int32_t, ScriptValue* a)
// Under "-noaudio" every audio built-in returns at once, result untouched.
#define NO_AUDIO_RETURN() \
  do {                     \
    if (Audio.noAudio) return; \
  } while (0)

void Real(ScriptValue& r, double value) { AssignValueReal(r, value); }

// --- Playback, control and levels ------------------------------------------------

AUDIO_BUILTIN(F_AudioPlaySound) {
  NO_AUDIO_RETURN();
  const int32_t sound = KVGI32(a, 0);
  const double priority = KVGR(a, 1);
  Real(r, Audio_PlaySound(sound, float(priority), KVGI32(a, 2)));
}
AUDIO_BUILTIN(F_AudioPlaySoundAt) {
  NO_AUDIO_RETURN();
  const int32_t sound = KVGI32(a, 0);
  const double x = KVGR(a, 1), y = KVGR(a, 2), z = KVGR(a, 3);
  const double reference = KVGR(a, 4), maximum = KVGR(a, 5), factor = KVGR(a, 6);
  const int32_t loop = KVGI32(a, 7);
  const double priority = KVGR(a, 8);
  Real(r, Audio_PlaySoundAt(sound, float(x), float(y), float(z), float(reference), float(maximum), float(factor),
                            loop, float(priority)));
}
AUDIO_BUILTIN(F_AudioPlaySoundOn) {
  NO_AUDIO_RETURN();
  const int32_t emitter = KVGI32(a, 0), sound = KVGI32(a, 1), loop = KVGI32(a, 2);
  Real(r, Audio_PlaySoundOn(emitter, sound, loop, float(KVGR(a, 3))));
}
AUDIO_BUILTIN(F_AudioStopSound) { NO_AUDIO_RETURN(); (void)r; Audio_StopSound(KVGI32(a, 0)); }
AUDIO_BUILTIN(F_AudioStopAll) { NO_AUDIO_RETURN(); (void)r; (void)a; Audio_StopAll(false); }
AUDIO_BUILTIN(F_AudioPauseSound) { NO_AUDIO_RETURN(); (void)r; Audio_PauseSound(KVGI32(a, 0)); }
AUDIO_BUILTIN(F_AudioResumeSound) { NO_AUDIO_RETURN(); (void)r; Audio_ResumeSound(KVGI32(a, 0)); }
AUDIO_BUILTIN(F_AudioPauseAll) { NO_AUDIO_RETURN(); (void)r; (void)a; Audio_PauseAll(); }
AUDIO_BUILTIN(F_AudioResumeAll) { NO_AUDIO_RETURN(); (void)r; (void)a; Audio_ResumeAll(); }
AUDIO_BUILTIN(F_AudioIsPlaying) { NO_AUDIO_RETURN(); Real(r, Audio_IsPlaying(KVGI32(a, 0)) ? 1 : 0); }
AUDIO_BUILTIN(F_AudioIsPaused) { NO_AUDIO_RETURN(); Real(r, Audio_IsPaused(KVGI32(a, 0)) ? 1 : 0); }
AUDIO_BUILTIN(F_AudioExists) { NO_AUDIO_RETURN(); Real(r, Audio_Exists(KVGI32(a, 0)) ? 1 : 0); }
AUDIO_BUILTIN(F_AudioSoundIsPlayable) { Real(r, Audio_Exists(KVGI32(a, 0)) ? 1 : 0); }
AUDIO_BUILTIN(F_AudioGetType) { NO_AUDIO_RETURN(); Real(r, Audio_GetType(KVGI32(a, 0))); }
AUDIO_BUILTIN(F_AudioGetName) { NO_AUDIO_RETURN(); AssignValueString(r, Audio_GetName(KVGI32(a, 0))); }
AUDIO_BUILTIN(F_AudioSoundGain) {
  NO_AUDIO_RETURN();
  (void)r;
  const int32_t id = KVGI32(a, 0);
  const float gain = KVGF(a, 1);
  Audio_SoundGain(id, gain, KVGI32(a, 2));
}
AUDIO_BUILTIN(F_AudioSoundGetGain) { NO_AUDIO_RETURN(); Real(r, Audio_GetSoundGain(KVGI32(a, 0))); }
AUDIO_BUILTIN(F_AudioSoundPitch) {
  NO_AUDIO_RETURN();
  (void)r;
  const int32_t id = KVGI32(a, 0);
  Audio_SoundPitch(id, KVGF(a, 1));
}
AUDIO_BUILTIN(F_AudioSoundGetPitch) { NO_AUDIO_RETURN(); Real(r, Audio_GetSoundPitch(KVGI32(a, 0))); }
AUDIO_BUILTIN(F_AudioSetTrackPosition) {
  NO_AUDIO_RETURN();
  (void)r;
  const int32_t id = KVGI32(a, 0);
  Audio_SetTrackPos(id, KVGF(a, 1));
}
AUDIO_BUILTIN(F_AudioGetTrackPosition) { NO_AUDIO_RETURN(); Real(r, Audio_GetTrackPos(KVGI32(a, 0))); }
AUDIO_BUILTIN(F_AudioSoundLength) { NO_AUDIO_RETURN(); Real(r, Audio_SoundLength(KVGI32(a, 0))); }
AUDIO_BUILTIN(F_AudioChannelNum) { NO_AUDIO_RETURN(); (void)r; Audio_SetChannelCount(KVGI32(a, 0)); }
AUDIO_BUILTIN(F_AudioSystem) { NO_AUDIO_RETURN(); (void)a; Real(r, Audio.engineOn ? 1 : 0); }
AUDIO_BUILTIN(F_AudioSystemIsAvailable) { (void)a; Real(r, 1); }
AUDIO_BUILTIN(F_AudioMasterGain) {
  NO_AUDIO_RETURN();
  (void)r;
  if (Audio.listener != nullptr) Audio.listener->SetGain(std::max(float(KVGR(a, 0)), 0.0f));
}
AUDIO_BUILTIN(F_AudioSetMasterGain) {
  NO_AUDIO_RETURN();
  (void)r;
  const int32_t listener = KVGI32(a, 0);
  const float gain = std::max(float(KVGR(a, 1)), 0.0f);
  if (listener == 0 && Audio.listener != nullptr) Audio.listener->SetGain(gain);
}
AUDIO_BUILTIN(F_AudioGetMasterGain) {
  NO_AUDIO_RETURN();
  Real(r, KVGI32(a, 0) == 0 && Audio.listener != nullptr ? Audio.listener->gain : 0.0);
}
AUDIO_BUILTIN(F_AudioDebug) {
  NO_AUDIO_RETURN();
  Settings.debugFlags = KVGI32(a, 0) > 0 ? kOverlayAudio : 0;
  Real(r, 0);
}

// --- Emitters, listener, masks, falloff --------------------------------------------

AUDIO_BUILTIN(F_EmitterCreate) { NO_AUDIO_RETURN(); (void)a; Real(r, Audio_CreateEmitter()); }
AUDIO_BUILTIN(F_EmitterFree) { NO_AUDIO_RETURN(); (void)r; Audio_FreeEmitter(KVGI32(a, 0)); }
AUDIO_BUILTIN(F_EmitterExists) { NO_AUDIO_RETURN(); Real(r, Audio_EmitterExists(KVGI32(a, 0)) ? 1 : 0); }
AUDIO_BUILTIN(F_EmitterFalloff) {
  NO_AUDIO_RETURN();
  (void)r;
  const int32_t e = KVGI32(a, 0);
  const double reference = KVGR(a, 1), maximum = KVGR(a, 2), factor = KVGR(a, 3);
  Audio_EmitterFalloff(e, float(reference), float(maximum), float(factor));
}
AUDIO_BUILTIN(F_EmitterGain) { NO_AUDIO_RETURN(); (void)r; const int32_t e = KVGI32(a, 0); Audio_EmitterGain(e, float(KVGR(a, 1))); }
AUDIO_BUILTIN(F_EmitterPitch) { NO_AUDIO_RETURN(); (void)r; const int32_t e = KVGI32(a, 0); Audio_EmitterPitch(e, float(KVGR(a, 1))); }

template <void (*Set)(int32_t, float, float, float)>
AUDIO_BUILTIN(F_EmitterVector) {
  NO_AUDIO_RETURN();
  (void)r;
  const int32_t e = KVGI32(a, 0);
  const double x = KVGR(a, 1), y = KVGR(a, 2), z = KVGR(a, 3);
  Set(e, float(x), float(y), float(z));
}

// Emitter getters: `field` of a valid emitter, else `fallback`.
template <float CAudioEmitter::*field, int fallback>
AUDIO_BUILTIN(F_EmitterGet) {
  NO_AUDIO_RETURN();
  const CAudioEmitter* emitter = Audio.engineOn ? Audio_GetEmitter(KVGI32(a, 0)) : nullptr;
  Real(r, emitter != nullptr ? double(emitter->*field) : double(fallback));
}
AUDIO_BUILTIN(F_EmitterGetMask) {
  NO_AUDIO_RETURN();
  const CAudioEmitter* emitter = Audio_GetEmitter(KVGI32(a, 0));
  Real(r, emitter != nullptr ? double(emitter->listenerMask) : 1.0);
}
AUDIO_BUILTIN(F_EmitterSetMask) {
  NO_AUDIO_RETURN();
  (void)r;
  const int32_t e = KVGI32(a, 0);
  Audio_EmitterListenerMask(e, KVGU32(a, 1));
}

// Listener vectors: `offset` arguments before the three values; only
// listener 0 exists.
template <float (CAudioListener::*field)[3], int offset>
AUDIO_BUILTIN(F_ListenerVector) {
  NO_AUDIO_RETURN();
  (void)r;
  const int32_t index = offset == 0 ? 0 : KVGI32(a, 0);
  const double x = KVGR(a, offset), y = KVGR(a, offset + 1), z = KVGR(a, offset + 2);
  if (index != 0 || Audio.listener == nullptr) return;
  float* v = Audio.listener->*field;
  v[0] = float(x), v[1] = float(y), v[2] = float(z);
}
template <int offset>
AUDIO_BUILTIN(F_ListenerOrientation) {
  NO_AUDIO_RETURN();
  (void)r;
  const int32_t index = offset == 0 ? 0 : KVGI32(a, 0);
  double v[6];
  for (int i = 0; i < 6; ++i) v[i] = KVGR(a, offset + i);
  if (index != 0 || Audio.listener == nullptr) return;
  for (int i = 0; i < 3; ++i) {
    Audio.listener->lookAt[i] = float(v[i]);
    Audio.listener->up[i] = float(v[i + 3]);
  }
}
AUDIO_BUILTIN(F_ListenerGetData) { NO_AUDIO_RETURN(); Real(r, Audio_ListenerData(KVGI32(a, 0))); }
AUDIO_BUILTIN(F_ListenerCount) { NO_AUDIO_RETURN(); (void)a; Real(r, 1); }
AUDIO_BUILTIN(F_ListenerInfo) { NO_AUDIO_RETURN(); Real(r, Audio_ListenerInfo(KVGI32(a, 0))); }
AUDIO_BUILTIN(F_GetListenerMask) { NO_AUDIO_RETURN(); (void)a; Real(r, Audio.defaultListenerMask); }
AUDIO_BUILTIN(F_SetListenerMask) { NO_AUDIO_RETURN(); (void)r; Audio.defaultListenerMask = KVGU32(a, 0); }
AUDIO_BUILTIN(F_SoundGetListenerMask) { NO_AUDIO_RETURN(); Real(r, Audio_GetVoiceListenerMask(KVGI32(a, 0))); }
AUDIO_BUILTIN(F_SoundSetListenerMask) {
  NO_AUDIO_RETURN();
  (void)r;
  const int32_t id = KVGI32(a, 0);
  Audio_SetVoiceListenerMask(id, KVGU32(a, 1));
}
AUDIO_BUILTIN(F_FalloffSetModel) { NO_AUDIO_RETURN(); (void)r; Audio_SetFalloffModel(KVGI32(a, 0)); }

// --- Groups, buffer sounds, queues, streams, recording -------------------------------

AUDIO_BUILTIN(F_GroupLoad) { NO_AUDIO_RETURN(); Real(r, LoadGroup(KVGI32(a, 0)) ? 1 : 0); }
AUDIO_BUILTIN(F_GroupUnload) { NO_AUDIO_RETURN(); Real(r, UnloadGroup(KVGI32(a, 0)) ? 1 : 0); }
AUDIO_BUILTIN(F_GroupIsLoaded) { NO_AUDIO_RETURN(); Real(r, IsGroupLoaded(KVGI32(a, 0)) ? 1 : 0); }
AUDIO_BUILTIN(F_GroupLoadProgress) { NO_AUDIO_RETURN(); Real(r, LoadProgress(KVGI32(a, 0))); }
AUDIO_BUILTIN(F_GroupName) { NO_AUDIO_RETURN(); AssignValueString(r, GroupName(KVGI32(a, 0))); }
AUDIO_BUILTIN(F_GroupSetGain) {
  NO_AUDIO_RETURN();
  (void)r;
  const int32_t group = KVGI32(a, 0);
  const float gain = KVGF(a, 1);
  Audio_GroupGain(group, gain, KVGI32(a, 2));
}
AUDIO_BUILTIN(F_GroupStopAll) { NO_AUDIO_RETURN(); (void)r; Audio_StopGroup(KVGI32(a, 0)); }
AUDIO_BUILTIN(F_CreateBufferSound) {
  NO_AUDIO_RETURN();
  int32_t v[6];
  for (int i = 0; i < 6; ++i) v[i] = KVGI32(a, i);
  Real(r, Audio_CreateBufferSound(v[0], v[1], v[2], v[3], v[4], v[5]));
}
AUDIO_BUILTIN(F_FreeBufferSound) { NO_AUDIO_RETURN(); Real(r, Audio_FreeBufferSound(KVGI32(a, 0))); }
AUDIO_BUILTIN(F_CreatePlayQueue) {
  NO_AUDIO_RETURN();
  const int32_t type = KVGI32(a, 0), rate = KVGI32(a, 1);
  Real(r, Audio_CreatePlayQueue(type, rate, KVGI32(a, 2)));
}
AUDIO_BUILTIN(F_FreePlayQueue) { NO_AUDIO_RETURN(); Real(r, Audio_FreePlayQueue(KVGI32(a, 0))); }
AUDIO_BUILTIN(F_QueueSound) {
  NO_AUDIO_RETURN();
  const int32_t queue = KVGI32(a, 0), buffer = KVGI32(a, 1), offset = KVGI32(a, 2);
  Real(r, Audio_QueueBufferSound(queue, buffer, offset, KVGI32(a, 3)));
}
AUDIO_BUILTIN(F_CreateStream) { NO_AUDIO_RETURN(); Real(r, Audio_CreateStream(KVGS(a, 0))); }
AUDIO_BUILTIN(F_DestroyStream) { NO_AUDIO_RETURN(); Real(r, Audio_DestroyStream(KVGI32(a, 0))); }
AUDIO_BUILTIN(F_RecorderCount) { NO_AUDIO_RETURN(); (void)a; Real(r, Audio_EnumRecorders()); }
AUDIO_BUILTIN(F_RecorderInfo) { NO_AUDIO_RETURN(); Real(r, Audio_GetRecorderInfo(KVGI32(a, 0))); }
AUDIO_BUILTIN(F_StartRecording) { NO_AUDIO_RETURN(); Real(r, Audio_StartRecording(KVGI32(a, 0))); }
AUDIO_BUILTIN(F_StopRecording) { Real(r, Audio_StopRecording(KVGI32(a, 0))); }

// --- Sync groups --------------------------------------------------------------------

AUDIO_BUILTIN(F_CreateSyncGroup) {
  NO_AUDIO_RETURN();
  Real(r, OggAudio.CreateSyncGroup(KVGI32(a, 0) > 0));
  Audio_CheckALError("Audio_CreateSyncGroup");
}
template <void (COggAudio::*Operation)(int32_t)>
AUDIO_BUILTIN(F_SyncGroupOperation) {
  NO_AUDIO_RETURN();
  (OggAudio.*Operation)(KVGI32(a, 0));
  Real(r, 0);
}
AUDIO_BUILTIN(F_PlayInSyncGroup) {
  NO_AUDIO_RETURN();
  const int32_t group = KVGI32(a, 0);
  Real(r, Audio_PlayInSyncGroup(group, KVGI32(a, 1)));
}
AUDIO_BUILTIN(F_SyncGroupTrackPos) { NO_AUDIO_RETURN(); Real(r, OggAudio.SyncGroupTrackPos(KVGI32(a, 0))); }
AUDIO_BUILTIN(F_SyncGroupIsPlaying) {
  NO_AUDIO_RETURN();
  Real(r, Audio.engineOn && OggAudio.SyncGroupIsPlaying(KVGI32(a, 0)) ? 1 : 0);
}
AUDIO_BUILTIN(F_SyncGroupDebug) {
  NO_AUDIO_RETURN();
  const int32_t group = KVGI32(a, 0);
  Settings.debugFlags = group != -1 ? kOverlaySyncGroup : 0;
  OggAudio.SetDebugSyncGroup(group);
  Real(r, 0);
}

// --- Deprecated music built-ins ---------------------------------------------------------

template <const char* text, bool answersZero>
AUDIO_BUILTIN(F_Deprecated) {
  (void)a;
  OutputConsole->Output("%s", text);
  if (answersZero) Real(r, 0);
}
constexpr char kPlayMusic[] = "audio_play_music :: deprecated function\n";
constexpr char kStopMusic[] = "audio_stop_music :: deprecated function\n";
constexpr char kPauseMusic[] = "audio_pause_music :: deprecated function\n";
constexpr char kResumeMusic[] = "audio_resume_music :: deprecated function\n";
constexpr char kMusicIsPlaying[] = "audio_music_is_playing :: deprecated function\n";
constexpr char kMusicGain[] = "audio_music_gain :: deprecated function\n";

// --- The older sound built-ins -----------------------------------------------------------

// The sound of argument 0, or null after "Sound does not exist.".
CSound* SoundArgument(ScriptValue* a) {
  CSound* sound = Sound_FromIndex(KVGI32(a, 0));
  if (sound == nullptr) ReportRuntimeError("Sound does not exist.", false);
  return sound;
}

bool LegacyOff() { return Audio.noAudio || Audio.engineOn; }

void PlayLegacy(ScriptValue* a, bool loop) {
  const int32_t index = KVGI32(a, 0);
  if (LegacyOff()) return;
  CSound* sound = Sound_FromIndex(index);
  if (sound == nullptr) return ReportRuntimeError("Sound does not exist.", false);
  const int32_t id = sound->GetHardwareId();
  SoundPlayer_Play(sound->fileName.c_str(), id, loop);
  SoundPlayer_SetVolume(id, sound->volume, 1);
}
AUDIO_BUILTIN(F_SoundPlay) { (void)r; PlayLegacy(a, false); }
AUDIO_BUILTIN(F_SoundLoop) { (void)r; PlayLegacy(a, true); }
AUDIO_BUILTIN(F_SoundStop) {
  (void)r;
  const int32_t index = KVGI32(a, 0);
  if (LegacyOff()) return;
  CSound* sound = Sound_FromIndex(index);
  if (sound == nullptr) return ReportRuntimeError("Sound does not exist.", false);
  SoundPlayer_Stop(sound->fileName.c_str(), sound->GetHardwareId());
}
AUDIO_BUILTIN(F_SoundStopAll) { (void)r, (void)a; if (!LegacyOff()) SoundPlayer_StopAll(); }
AUDIO_BUILTIN(F_SoundIsPlaying) {
  if (LegacyOff()) return;
  CSound* sound = Sound_FromIndex(KVGI32(a, 0));
  Real(r, sound != nullptr && SoundPlayer_IsPlaying(sound->fileName.c_str(), sound->GetHardwareId()) ? 1 : 0);
}
AUDIO_BUILTIN(F_SoundVolume) {
  (void)r;
  if (LegacyOff()) return;
  CSound* sound = SoundArgument(a);
  if (sound == nullptr) return;
  sound->volume = KVGR(a, 1);
  SoundPlayer_SetVolume(sound->GetHardwareId(), sound->volume, 1);
}
AUDIO_BUILTIN(F_SoundFade) {
  (void)r;
  if (LegacyOff()) return;
  CSound* sound = SoundArgument(a);
  if (sound == nullptr) return;
  const int32_t milliseconds = KVGI32(a, 2);
  SoundPlayer_SetVolume(sound->GetHardwareId(), KVGR(a, 1), milliseconds);
}
AUDIO_BUILTIN(F_SoundGlobalVolume) {
  (void)r;
  if (!LegacyOff()) SoundPlayer_SetGlobalVolume(KVGF(a, 0));
}

// Built-ins that read their arguments (in the order given: 'i' integer,
// 'r' double), prepare the sound and do nothing else. `alsoWithEngine`
// runs them while the engine is on as well.
template <const char* reads, bool alsoWithEngine>
AUDIO_BUILTIN(F_SoundPrepareOnly) {
  (void)r;
  if (Audio.noAudio || (Audio.engineOn && !alsoWithEngine)) return;
  CSound* sound = SoundArgument(a);
  if (sound == nullptr) return;
  // Arguments are read from the last to the first, as listed.
  const int count = int(std::char_traits<char>::length(reads));
  for (int i = 0; i < count; ++i) {
    const int argument = count - i;
    if (reads[i] == 'i') (void)KVGI32(a, argument);
    else (void)KVGR(a, argument);
  }
  sound->GetHardwareId();
}
constexpr char kPanReads[] = "r";
constexpr char kEffectSetReads[] = "i";
constexpr char kChorusReads[] = "irirrrr";
constexpr char kCompressorReads[] = "rrrrrr";
constexpr char kEchoReads[] = "irrrr";
constexpr char kEqualizerReads[] = "rrr";
constexpr char kFlangerReads[] = "irirrrr";
constexpr char kGargleReads[] = "ii";
constexpr char kReverbReads[] = "rrrr";
constexpr char kPositionReads[] = "rrr";
constexpr char kDistanceReads[] = "rr";
constexpr char kConeReads[] = "riirrr";

AUDIO_BUILTIN(F_SoundBackgroundTempo) { (void)r; (void)KVGR(a, 0); }
AUDIO_BUILTIN(F_SoundSetSearchDirectory) { (void)r; (void)KVGS(a, 0); }

// --- CD audio and the media command: no such device here -----------------------------------
// Every CD query sends the media test, which fails: no disc is present.

bool MediaPresent() {
  std::string answer;
  SendMediaCommand("open cdaudio", nullptr);
  SendMediaCommand("status cdaudio media present", &answer);
  return answer == "true";
}
AUDIO_BUILTIN(F_CdInit) { (void)r, (void)a; SendMediaCommand("close cdaudio", nullptr); SendMediaCommand("open cdaudio", nullptr); }
AUDIO_BUILTIN(F_CdQuery) { (void)a; Real(r, MediaPresent() ? 1 : 0); }
AUDIO_BUILTIN(F_CdZero) { (void)a; MediaPresent(); Real(r, 0); }
AUDIO_BUILTIN(F_CdTrackLength) { (void)KVGI32(a, 0); MediaPresent(); Real(r, 0); }
AUDIO_BUILTIN(F_CdCommand) { (void)r, (void)a; MediaPresent(); }
AUDIO_BUILTIN(F_CdPlay) { (void)r; (void)KVGI32(a, 0); (void)KVGI32(a, 1); MediaPresent(); }
AUDIO_BUILTIN(F_CdSetPosition) { (void)r; (void)KVGI32(a, 0); MediaPresent(); }
AUDIO_BUILTIN(F_CdDoor) { (void)r, (void)a; SendMediaCommand("open cdaudio", nullptr); }
AUDIO_BUILTIN(F_MciCommand) {
  std::string answer;
  SendMediaCommand(KVGS(a, 0), &answer);
  AssignValueString(r, answer.c_str());
}

struct AudioBuiltin {
  const char* name;
  Handler handler;
  int argc;
};

const AudioBuiltin kAudioBuiltins[] = {
    {"audio_listener_position", F_ListenerVector<&CAudioListener::position, 0>, 3},
    {"audio_listener_velocity", F_ListenerVector<&CAudioListener::velocity, 0>, 3},
    {"audio_listener_orientation", F_ListenerOrientation<0>, 6},
    {"audio_emitter_position", F_EmitterVector<Audio_EmitterPosition>, 4},
    {"audio_emitter_create", F_EmitterCreate, 0},
    {"audio_emitter_free", F_EmitterFree, 1},
    {"audio_emitter_exists", F_EmitterExists, 1},
    {"audio_emitter_pitch", F_EmitterPitch, 2},
    {"audio_emitter_velocity", F_EmitterVector<Audio_EmitterVelocity>, 4},
    {"audio_emitter_falloff", F_EmitterFalloff, 4},
    {"audio_emitter_gain", F_EmitterGain, 2},
    {"audio_play_sound", F_AudioPlaySound, 3},
    {"audio_play_sound_on", F_AudioPlaySoundOn, 4},
    {"audio_play_sound_at", F_AudioPlaySoundAt, 9},
    {"audio_stop_sound", F_AudioStopSound, 1},
    {"audio_resume_sound", F_AudioResumeSound, 1},
    {"audio_pause_sound", F_AudioPauseSound, 1},
    {"audio_channel_num", F_AudioChannelNum, 1},
    {"audio_sound_length", F_AudioSoundLength, 1},
    {"audio_get_type", F_AudioGetType, 1},
    {"audio_falloff_set_model", F_FalloffSetModel, 1},
    {"audio_play_music", F_Deprecated<kPlayMusic, false>, 2},
    {"audio_stop_music", F_Deprecated<kStopMusic, false>, 0},
    {"audio_pause_music", F_Deprecated<kPauseMusic, false>, 0},
    {"audio_resume_music", F_Deprecated<kResumeMusic, false>, 0},
    {"audio_music_is_playing", F_Deprecated<kMusicIsPlaying, true>, 0},
    {"audio_music_gain", F_Deprecated<kMusicGain, false>, 2},
    {"audio_master_gain", F_AudioMasterGain, 1},
    {"audio_sound_gain", F_AudioSoundGain, 3},
    {"audio_sound_pitch", F_AudioSoundPitch, 2},
    {"audio_stop_all", F_AudioStopAll, 0},
    {"audio_resume_all", F_AudioResumeAll, 0},
    {"audio_pause_all", F_AudioPauseAll, 0},
    {"audio_is_playing", F_AudioIsPlaying, 1},
    {"audio_is_paused", F_AudioIsPaused, 1},
    {"audio_exists", F_AudioExists, 1},
    {"audio_sound_is_playable", F_AudioSoundIsPlayable, 1},
    {"audio_system_is_available", F_AudioSystemIsAvailable, 0},
    {"audio_emitter_get_gain", F_EmitterGet<&CAudioEmitter::gain, 0>, 1},
    {"audio_emitter_get_pitch", F_EmitterGet<&CAudioEmitter::pitch, 1>, 1},
    {"audio_emitter_get_x", F_EmitterGet<&CAudioEmitter::x, 0>, 1},
    {"audio_emitter_get_y", F_EmitterGet<&CAudioEmitter::y, 0>, 1},
    {"audio_emitter_get_z", F_EmitterGet<&CAudioEmitter::z, 0>, 1},
    {"audio_emitter_get_vx", F_EmitterGet<&CAudioEmitter::vx, 0>, 1},
    {"audio_emitter_get_vy", F_EmitterGet<&CAudioEmitter::vy, 0>, 1},
    {"audio_emitter_get_vz", F_EmitterGet<&CAudioEmitter::vz, 0>, 1},
    {"audio_listener_set_position", F_ListenerVector<&CAudioListener::position, 1>, 4},
    {"audio_listener_set_velocity", F_ListenerVector<&CAudioListener::velocity, 1>, 4},
    {"audio_listener_set_orientation", F_ListenerOrientation<1>, 7},
    {"audio_listener_get_data", F_ListenerGetData, 1},
    {"audio_set_master_gain", F_AudioSetMasterGain, 2},
    {"audio_get_master_gain", F_AudioGetMasterGain, 1},
    {"audio_sound_get_gain", F_AudioSoundGetGain, 1},
    {"audio_sound_get_pitch", F_AudioSoundGetPitch, 1},
    {"audio_get_name", F_AudioGetName, 1},
    {"audio_sound_set_track_position", F_AudioSetTrackPosition, 2},
    {"audio_sound_get_track_position", F_AudioGetTrackPosition, 1},
    {"audio_create_stream", F_CreateStream, 1},
    {"audio_destroy_stream", F_DestroyStream, 1},
    {"audio_create_sync_group", F_CreateSyncGroup, 1},
    {"audio_destroy_sync_group", F_SyncGroupOperation<&COggAudio::DestroySyncGroup>, 1},
    {"audio_play_in_sync_group", F_PlayInSyncGroup, 2},
    {"audio_start_sync_group", F_SyncGroupOperation<&COggAudio::StartSyncGroup>, 1},
    {"audio_stop_sync_group", F_SyncGroupOperation<&COggAudio::StopSyncGroup>, 1},
    {"audio_pause_sync_group", F_SyncGroupOperation<&COggAudio::PauseSyncGroup>, 1},
    {"audio_resume_sync_group", F_SyncGroupOperation<&COggAudio::ResumeSyncGroup>, 1},
    {"audio_sync_group_get_track_pos", F_SyncGroupTrackPos, 1},
    {"audio_sync_group_debug", F_SyncGroupDebug, 1},
    {"audio_sync_group_is_playing", F_SyncGroupIsPlaying, 1},
    {"audio_debug", F_AudioDebug, 1},
    {"audio_group_load", F_GroupLoad, 1},
    {"audio_group_unload", F_GroupUnload, 1},
    {"audio_group_is_loaded", F_GroupIsLoaded, 1},
    {"audio_group_load_progress", F_GroupLoadProgress, 1},
    {"audio_group_name", F_GroupName, 1},
    {"audio_group_set_gain", F_GroupSetGain, 3},
    {"audio_group_stop_all", F_GroupStopAll, 1},
    {"audio_system", F_AudioSystem, 0},
    {"audio_emitter_get_listener_mask", F_EmitterGetMask, 1},
    {"audio_emitter_set_listener_mask", F_EmitterSetMask, 2},
    {"audio_get_listener_count", F_ListenerCount, 0},
    {"audio_get_listener_info", F_ListenerInfo, 1},
    {"audio_get_listener_mask", F_GetListenerMask, 0},
    {"audio_set_listener_mask", F_SetListenerMask, 1},
    {"audio_sound_get_listener_mask", F_SoundGetListenerMask, 1},
    {"audio_sound_set_listener_mask", F_SoundSetListenerMask, 2},
    {"audio_create_buffer_sound", F_CreateBufferSound, 6},
    {"audio_free_buffer_sound", F_FreeBufferSound, 1},
    {"audio_create_play_queue", F_CreatePlayQueue, 3},
    {"audio_free_play_queue", F_FreePlayQueue, 1},
    {"audio_queue_sound", F_QueueSound, 4},
    {"audio_get_recorder_count", F_RecorderCount, 0},
    {"audio_get_recorder_info", F_RecorderInfo, 1},
    {"audio_start_recording", F_StartRecording, 1},
    {"audio_stop_recording", F_StopRecording, 1},
};

const AudioBuiltin kSoundBuiltins[] = {
    {"sound_play", F_SoundPlay, 1},
    {"sound_loop", F_SoundLoop, 1},
    {"sound_stop", F_SoundStop, 1},
    {"sound_stop_all", F_SoundStopAll, 0},
    {"sound_isplaying", F_SoundIsPlaying, 1},
    {"sound_volume", F_SoundVolume, 2},
    {"sound_fade", F_SoundFade, 3},
    {"sound_pan", F_SoundPrepareOnly<kPanReads, false>, 2},
    {"sound_background_tempo", F_SoundBackgroundTempo, 1},
    {"sound_global_volume", F_SoundGlobalVolume, 1},
    {"sound_set_search_directory", F_SoundSetSearchDirectory, 1},
    {"sound_effect_set", F_SoundPrepareOnly<kEffectSetReads, false>, 2},
    {"sound_effect_chorus", F_SoundPrepareOnly<kChorusReads, false>, 8},
    {"sound_effect_compressor", F_SoundPrepareOnly<kCompressorReads, false>, 7},
    {"sound_effect_echo", F_SoundPrepareOnly<kEchoReads, false>, 6},
    {"sound_effect_flanger", F_SoundPrepareOnly<kFlangerReads, false>, 8},
    {"sound_effect_gargle", F_SoundPrepareOnly<kGargleReads, false>, 3},
    {"sound_effect_equalizer", F_SoundPrepareOnly<kEqualizerReads, false>, 4},
    {"sound_effect_reverb", F_SoundPrepareOnly<kReverbReads, false>, 5},
    {"sound_3d_set_sound_position", F_SoundPrepareOnly<kPositionReads, false>, 4},
    {"sound_3d_set_sound_velocity", F_SoundPrepareOnly<kPositionReads, true>, 4},
    {"sound_3d_set_sound_distance", F_SoundPrepareOnly<kDistanceReads, true>, 3},
    {"sound_3d_set_sound_cone", F_SoundPrepareOnly<kConeReads, true>, 7},
    {"cd_init", F_CdInit, 0},
    {"cd_present", F_CdQuery, 0},
    {"cd_number", F_CdZero, 0},
    {"cd_playing", F_CdZero, 0},
    {"cd_paused", F_CdZero, 0},
    {"cd_track", F_CdZero, 0},
    {"cd_length", F_CdZero, 0},
    {"cd_track_length", F_CdTrackLength, 1},
    {"cd_position", F_CdZero, 0},
    {"cd_track_position", F_CdZero, 0},
    {"cd_play", F_CdPlay, 2},
    {"cd_stop", F_CdCommand, 0},
    {"cd_pause", F_CdCommand, 0},
    {"cd_resume", F_CdCommand, 0},
    {"cd_set_position", F_CdSetPosition, 1},
    {"cd_set_track_position", F_CdSetPosition, 1},
    {"cd_open_door", F_CdDoor, 0},
    {"cd_close_door", F_CdDoor, 0},
    {"MCI_command", F_MciCommand, 1},
};

}  // namespace

void RegisterSoundFunctions() {
  for (const AudioBuiltin& b : kAudioBuiltins) AddBuiltinFunction(b.name, b.handler, b.argc, 0);
  for (const AudioBuiltin& b : kSoundBuiltins) AddBuiltinFunction(b.name, b.handler, b.argc, 0);
}

int32_t Audio_PlayInSyncGroup(int32_t group, int32_t soundId) {
  if (!AudioActive()) return -1;
  CAudioSound* sound = Audio_GetSound(soundId);
  if (sound == nullptr) {
    OutputConsole->Output("Error: no sound exists for soundid %d\n", soundId);
    return -1;
  }
  if (!sound->PlaysThroughOgg()) {
    OutputConsole->Output("Error: cannot play uncompressed sounds in a sync group\n");
    return -1;
  }
  if (!IsGroupLoaded(sound->group)) {
    OutputConsole->Output("%s: Audio Group %d is not loaded\n", Audio_GetName(soundId), sound->group);
    return -1;
  }
  if (sound->streamed && sound->resolvedPath.empty()) ResolveSoundPath(sound);
  return OggAudio.PlaySound(-1, sound, false, 0.0f, 1, group);
}
