// The older sound layer's table of sounds: one CSound per sound, indexed by
// sound number with a parallel list of names, filled from the game data
// when it does not select the audio engine, or at run time from files. A
// sound is made playable by handing its data to the sound front end, which
// gives it a slot (its hardware id).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CStream;
class DataView;

class CSound {
 public:
  CSound();
  ~CSound();
  CSound(const CSound&) = delete;
  CSound& operator=(const CSound&) = delete;

  void Reset();
  bool InitFromRecord(const DataView& record, const DataView& image);
  bool LoadFromFile(const char* path, int32_t kind, bool preload);
  int32_t Prepare();
  void PrepareIfPreloaded();
  int32_t GetHardwareId();
  int32_t ReleaseHardwareId();

  int32_t kind = -1;
  std::string extension;  // with its dot; empty for none
  bool hasExtension = false;
  std::string fileName;
  std::unique_ptr<CStream> stream;
  bool preload = true;
  int32_t effects = 0;
  double volume = 1.0;
  double pan = 0.0;
  int32_t hardwareId = -1;
  const uint8_t* data = nullptr;  // an audio entry: u32 byte count, then the bytes
  int32_t audioEntry = 0;
};

void Sound_Clear();
bool Sound_Init(const DataView& payload, const DataView& image);
bool Wave_Init(const DataView& payload, const DataView& image);
bool Sound_PrepareAll();
int32_t Sound_Add(const char* path, int32_t kind, bool preload);
CSound* Sound_FromIndex(int32_t index);
bool Sound_Exists(int index);
bool Sound_Delete(int32_t index);
int Sound_FindByName(const char* name);
const char* Sound_GetName(int index);
int GetSoundCount();
bool Sound_Replace(int32_t index, const char* path, int32_t kind, bool preload);
void Sound_FreeAll();
// Test hook: a table of empty sounds with these names.
void Sound_SetNamesForTesting(const std::vector<std::string>& names);
