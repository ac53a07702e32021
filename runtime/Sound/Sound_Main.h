// The older sound layer: SoundHardware plays sounds on four AL sources each
// and hands music to the MCI player, behind a front end of sound slots. It
// also owns the audio device's life in every run: its start-up opens the
// device before the audio engine starts, its tick runs the engine's step,
// and its shut-down stops the engine and closes the device.
#pragma once

#include <cstdint>
#include <string>

class CStream;

struct SoundHardwareSound {
  uint32_t buffer = 0;
  uint32_t sources[4] = {0, 0, 0, 0};
  int32_t nextSource = 0;
  float volume = 1.0f;
  float volumeStep = 0.0f;
  int32_t stepsLeft = 0;
};

class SoundHardware {
 public:
  void Init();
  SoundHardwareSound* Load(const uint8_t* data, int64_t size);
  void Play(SoundHardwareSound* sound, bool loop);
  bool Playing(SoundHardwareSound* sound);
  void Stop(SoundHardwareSound* sound);
  // `sound` null with `music` set fades the music.
  void SetVolume(SoundHardwareSound* sound, bool music, float volume, int32_t milliseconds);
  void SetMasterVolume(float volume) { globalVolume = volume; }
  void PlayMP3(const char* name, bool loop);
  void PlayMIDI(const char* name, bool loop);
  bool PlayingMP3();
  void StopMusic();
  void Tick();
  void Quit();

  float globalVolume = 1.0f;
};

extern SoundHardware* TheSoundHardware;
// The file name that names the AL buffer of the next loaded sound.
extern const char* CurrentSoundFileName;

// Layer operations (main thread).
void Sound_Create();
void SoundPlayer_Tick();
bool SoundPlayer_Quit();
int32_t SoundPlayer_NewSlot(int32_t kind);
int32_t SoundPlayer_LoadStream(CStream* stream, int32_t kind);
int32_t SoundPlayer_LoadMemory(const uint8_t* entry, int32_t kind);
int32_t SoundPlayer_Play(const char* fileName, int32_t slot, bool loop);
bool SoundPlayer_IsPlaying(const char* fileName, int32_t slot);
void SoundPlayer_Stop(const char* fileName, int32_t slot);
void SoundPlayer_StopAll();
void SoundPlayer_SetVolume(int32_t slot, double volume, int32_t milliseconds);
void SoundPlayer_SetGlobalVolume(float volume);
int32_t SoundPlayer_SlotCount();
SoundHardwareSound* SoundPlayer_SlotSound(int32_t slot);
// Frees the slots and the hardware (after the run, tests).
void SoundPlayer_Reset();

// The music player. There is no music or CD service on this platform: every
// command the players send fails as it would without the device, so music
// stays silent and the CD queries answer as for an absent disc.
void MP3_Init();
void MP3_Play(const char* file, bool loop);
void MP3_SetVolume(float volume);
bool MP3_IsPlaying();
void MP3_Stop();
void MP3_Quit();
// Sends one command string; answers the device's answer text ("" here) and
// the command's result (0 success).
int32_t SendMediaCommand(const char* command, std::string* answer);
