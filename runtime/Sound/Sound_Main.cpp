#include "runtime/Sound/Sound_Main.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "runtime/Debug/ProfilerSeam.h"
#include "runtime/Main/CommandLine.h"
#include "runtime/Option/Options.h"
#include "runtime/Room/Room.h"
#include "runtime/Run/GameSpeed.h"
#include "runtime/Sound/AudioEngine.h"
#include "runtime/Sound/DADavaVI/AL.h"
#include "runtime/Sound/DADavaVI/ALC.h"
#include "runtime/Support/Console.h"
#include "runtime/Support/Stream.h"

SoundHardware* TheSoundHardware = nullptr;
const char* CurrentSoundFileName = nullptr;

namespace {

// The layer's log goes to a console that discards it.
DummyConsole layerLog;

struct SoundSlot {
  bool used = false;
  int32_t kind = 0;
  SoundHardwareSound* sound = nullptr;
};
std::vector<SoundSlot> slots;
std::string rememberedMusic;

bool initialised = false;
std::string musicName;
float musicVolume = 1.0f;
int32_t musicFadeSteps = 0;
float musicFadeStep = 0.0f;
int32_t aliasNumber = 0;
constexpr int32_t kMusicKind = 1;
// The profiler section of the sound step.
constexpr int32_t kProfileSoundKind = 6;
constexpr int32_t kProfileSoundId = 17;

void CheckAL() {
  if (const int32_t error = alGetError()) layerLog.Output("AL Error : %08x(%d)\n", error, error);
}

bool EndsWith(const char* text, const char* suffix) {
  const size_t n = std::strlen(text), m = std::strlen(suffix);
  return n >= m && std::strcmp(text + n - m, suffix) == 0;
}

// The target frame rate the fades count in.
int32_t TargetFrameRate() {
  if (GameSpeed.framesPerSecond > 0) return int32_t(FrameRate_Get());
  const CRoom* room = CurrentRoom();
  return room != nullptr ? room->speed : 30;
}

SoundSlot* SlotAt(int32_t slot) {
  return slot >= 0 && size_t(slot) < slots.size() ? &slots[size_t(slot)] : nullptr;
}

}  // namespace

// ---------------------------------------------------------------------------
// SoundHardware

void SoundHardware::Init() {
  if (Settings.noAudio) return;
  MP3_Init();
  initialised = true;
  musicName.clear();
  int argc = 0;
  char empty[1] = "";
  char* argv[1] = {empty};
  alInit(&argc, argv);
  CheckAL();
}

SoundHardwareSound* SoundHardware::Load(const uint8_t* data, int64_t size) {
  if (Settings.noAudio) return nullptr;
  const uint32_t buffer = alCreateBufferFromWavImage(data, size);
  if (buffer == 0) {
    layerLog.Output("error on loading sfx\n");
    return nullptr;
  }
  if (const int32_t error = alGetError()) {
    layerLog.Output("AL error on load %08x(%d)\n", error, error);
    return nullptr;
  }
  auto* sound = new SoundHardwareSound;
  sound->buffer = buffer;
  alGenSources(4, sound->sources);
  CheckAL();
  for (uint32_t source : sound->sources) {
    alSourcei(source, AL_BUFFER, int32_t(buffer));
    CheckAL();
    alBufferSetName(buffer, CurrentSoundFileName != nullptr ? CurrentSoundFileName : "");
    CheckAL();
  }
  return sound;
}

void SoundHardware::Play(SoundHardwareSound* sound, bool loop) {
  if (Settings.noAudio || sound == nullptr) return;
  const uint32_t source = sound->sources[sound->nextSource];
  sound->nextSource = (sound->nextSource + 1) % 4;
  alSourcef(source, AL_GAIN, sound->volume * globalVolume);
  CheckAL();
  alSourcei(source, AL_LOOPING, loop ? 1 : 0);
  CheckAL();
  alSourcePlay(source);
  CheckAL();
}

bool SoundHardware::Playing(SoundHardwareSound* sound) {
  if (Settings.noAudio || sound == nullptr) return false;
  for (uint32_t source : sound->sources) {
    int32_t state = 0;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    CheckAL();
    if (state == AL_PLAYING) return true;
  }
  return false;
}

void SoundHardware::Stop(SoundHardwareSound* sound) {
  if (Settings.noAudio || sound == nullptr) return;
  for (uint32_t source : sound->sources) {
    alSourceStop(source);
    CheckAL();
  }
}

void SoundHardware::SetVolume(SoundHardwareSound* sound, bool music, float volume, int32_t milliseconds) {
  if (Settings.noAudio || (sound == nullptr && !music)) return;
  const int32_t rate = std::max(TargetFrameRate(), 1);
  const int32_t perFrame = std::max(1000 / rate, 1);
  const int32_t steps = std::max(milliseconds / perFrame, 1);
  if (music) {
    musicFadeSteps = steps;
    musicFadeStep = (volume - musicVolume) / float(steps);
    return;
  }
  sound->stepsLeft = steps;
  sound->volumeStep = (volume - sound->volume) / float(steps);
}

void SoundHardware::PlayMP3(const char* name, bool loop) {
  if (Settings.noAudio) return;
  if (!musicName.empty()) StopMusic();
  musicName = name != nullptr ? name : "";
  MP3_Play(musicName.c_str(), loop);
}

void SoundHardware::PlayMIDI(const char* name, bool loop) {
  if (Settings.noAudio) return;
  if (!musicName.empty()) StopMusic();
  // MIDI is played as the ".mp3" file of the same name.
  std::string mp3 = name != nullptr ? name : "";
  mp3 = mp3.size() >= 3 ? mp3.substr(0, mp3.size() - 3) + "mp3" : "mp3";
  musicName = mp3;
  MP3_Play(musicName.c_str(), loop);
}

bool SoundHardware::PlayingMP3() {
  if (Settings.noAudio) return false;
  std::string answer;
  char command[64];
  snprintf(command, sizeof command, "status MediaFile%d mode", aliasNumber);
  if (SendMediaCommand(command, &answer) != 0) layerLog.Output("error getting mp3 status - %s\n", "");
  return strcasecmp(answer.c_str(), "playing") == 0;
}

void SoundHardware::StopMusic() {
  if (Settings.noAudio) return;
  musicName.clear();
  MP3_Stop();
}

void SoundHardware::Tick() {
  if (Settings.noAudio) return;
  Audio_CheckALError("SoundHardware::Tick");
  for (SoundSlot& slot : slots) {
    SoundHardwareSound* sound = slot.sound;
    if (!slot.used || sound == nullptr || sound->stepsLeft <= 0) continue;
    sound->volume = std::clamp(sound->volume + sound->volumeStep, 0.0f, 1.0f);
    --sound->stepsLeft;
    for (uint32_t source : sound->sources) {
      int32_t state = 0;
      alGetSourcei(source, AL_SOURCE_STATE, &state);
      CheckAL();
      if (state == AL_PLAYING) {
        alSourcef(source, AL_GAIN, globalVolume * sound->volume);
        CheckAL();
      }
    }
  }
  if (musicFadeSteps >= 1) {
    --musicFadeSteps;
    musicVolume += musicFadeStep;
    MP3_SetVolume(musicVolume);
  }
}

void SoundHardware::Quit() {
  if (!initialised) return;
  Audio_Shutdown();
  alShutdown();
  MP3_Quit();
  initialised = false;
}

// ---------------------------------------------------------------------------
// The layer

void Sound_Create() {
  delete TheSoundHardware;
  TheSoundHardware = new SoundHardware;
  TheSoundHardware->Init();
  SoundPlayer_Reset();
  Audio.noAudio = Settings.noAudio;
  // The options select the engine, whether or not the file holds sounds.
  Audio.engineOn = GameOptions.useAudioEngine;
  Audio_Init();
}

void SoundPlayer_Tick() {
  if (Settings.noAudio) return;
  const bool profiled = ProfilerActive();
  if (profiled) Profiler_Push(kProfileSoundKind, kProfileSoundId);
  if (TheSoundHardware != nullptr) TheSoundHardware->Tick();
  Audio_Tick();
  if (profiled) Profiler_Pop();
}

bool SoundPlayer_Quit() {
  if (TheSoundHardware != nullptr) TheSoundHardware->Quit();
  // What the chunk readers made is freed here also when no device ran
  // ("-noaudio").
  Audio_ResetEngine();
  SoundPlayer_Reset();
  delete TheSoundHardware;
  TheSoundHardware = nullptr;
  return true;
}

int32_t SoundPlayer_NewSlot(int32_t kind) {
  auto free = std::find_if(slots.begin(), slots.end(), [](const SoundSlot& slot) { return !slot.used; });
  if (free == slots.end()) free = slots.insert(slots.end(), SoundSlot());
  free->used = true;
  free->sound = nullptr;
  free->kind = kind == 3 ? kMusicKind : kind;
  return int32_t(free - slots.begin());
}

int32_t SoundPlayer_LoadStream(CStream* stream, int32_t kind) {
  const int32_t slot = SoundPlayer_NewSlot(kind);
  if (stream != nullptr && TheSoundHardware != nullptr) {
    slots[size_t(slot)].sound = TheSoundHardware->Load(stream->GetBuffer(), stream->GetSize());
  }
  return slot;
}

int32_t SoundPlayer_LoadMemory(const uint8_t* entry, int32_t kind) {
  const int32_t slot = SoundPlayer_NewSlot(kind);
  if (slots[size_t(slot)].kind != kMusicKind && entry != nullptr && TheSoundHardware != nullptr) {
    uint32_t count = 0;
    std::memcpy(&count, entry, 4);
    slots[size_t(slot)].sound = TheSoundHardware->Load(entry + 4, count);
  }
  return slot;
}

int32_t SoundPlayer_Play(const char* fileName, int32_t slot, bool loop) {
  if (Settings.noAudio || TheSoundHardware == nullptr) return 0;
  const char* name = fileName != nullptr ? fileName : "";
  if (EndsWith(name, ".mp3")) {
    rememberedMusic = name;
    TheSoundHardware->PlayMP3(name, loop);
  } else if (EndsWith(name, ".mid") || EndsWith(name, ".midi")) {
    rememberedMusic = name;
    TheSoundHardware->PlayMIDI(name, loop);
  } else if (SoundSlot* entry = SlotAt(slot)) {
    TheSoundHardware->Play(entry->sound, loop);
  }
  return 0;
}

bool SoundPlayer_IsPlaying(const char* fileName, int32_t slot) {
  if (Settings.noAudio || TheSoundHardware == nullptr) return false;
  if (!rememberedMusic.empty() && fileName != nullptr && rememberedMusic == fileName) {
    return TheSoundHardware->PlayingMP3();
  }
  SoundSlot* entry = SlotAt(slot);
  return entry != nullptr && TheSoundHardware->Playing(entry->sound);
}

void SoundPlayer_Stop(const char* fileName, int32_t slot) {
  if (Settings.noAudio || TheSoundHardware == nullptr) return;
  if (!rememberedMusic.empty() && fileName != nullptr && rememberedMusic == fileName) {
    TheSoundHardware->StopMusic();
    rememberedMusic.clear();
    return;
  }
  if (SoundSlot* entry = SlotAt(slot)) TheSoundHardware->Stop(entry->sound);
}

void SoundPlayer_StopAll() {
  if (Settings.noAudio || TheSoundHardware == nullptr) return;
  for (SoundSlot& slot : slots) TheSoundHardware->Stop(slot.sound);
  TheSoundHardware->StopMusic();
}

void SoundPlayer_SetVolume(int32_t slot, double volume, int32_t milliseconds) {
  SoundSlot* entry = SlotAt(slot);
  if (Settings.noAudio || entry == nullptr || TheSoundHardware == nullptr) return;
  TheSoundHardware->SetVolume(entry->kind == kMusicKind ? nullptr : entry->sound, entry->kind == kMusicKind,
                              float(volume), milliseconds);
}

void SoundPlayer_SetGlobalVolume(float volume) {
  if (TheSoundHardware != nullptr) TheSoundHardware->SetMasterVolume(volume);
}

int32_t SoundPlayer_SlotCount() { return int32_t(slots.size()); }

SoundHardwareSound* SoundPlayer_SlotSound(int32_t slot) {
  SoundSlot* entry = SlotAt(slot);
  return entry != nullptr ? entry->sound : nullptr;
}

void SoundPlayer_Reset() {
  // The AL records of the sounds go with the context.
  for (SoundSlot& slot : slots) delete slot.sound;
  slots.clear();
  rememberedMusic.clear();
}

// ---------------------------------------------------------------------------
// The music player over a media service that does not exist here

int32_t SendMediaCommand(const char*, std::string* answer) {
  if (answer != nullptr) answer->clear();
  return 1;  // no device: every command fails
}

void MP3_Init() {}

void MP3_Play(const char* file, bool loop) {
  ++aliasNumber;
  char command[1200];
  snprintf(command, sizeof command, "open \"%s\" type mpegvideo alias MediaFile%d", file, aliasNumber);
  if (SendMediaCommand(command, nullptr) != 0) layerLog.Output("error opening mp3 file %s - %s\n", file, "");
  snprintf(command, sizeof command, "play MediaFile%d%s", aliasNumber, loop ? " repeat" : "");
  if (SendMediaCommand(command, nullptr) != 0) layerLog.Output("error playing file for %s - %s\n", file, "");
  MP3_SetVolume(musicVolume);
}

void MP3_SetVolume(float volume) {
  if (aliasNumber == 0) return;
  char command[128];
  snprintf(command, sizeof command, "setaudio MediaFile%d volume to %d", aliasNumber, int32_t(volume * 1000.0f));
  SendMediaCommand(command, nullptr);
}

bool MP3_IsPlaying() {
  std::string answer;
  char command[64];
  snprintf(command, sizeof command, "status MediaFile%d mode", aliasNumber);
  SendMediaCommand(command, &answer);
  return strcasecmp(answer.c_str(), "playing") == 0 || strcasecmp(answer.c_str(), "paused") == 0;
}

void MP3_Stop() {
  if (aliasNumber == 0 || !MP3_IsPlaying()) return;
  aliasNumber = 0;
}

void MP3_Quit() { MP3_Stop(); }
