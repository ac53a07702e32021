#include "runtime/Sound/Sound_Table.h"

#include <vector>

#include "runtime/IO/Sandbox.h"
#include "runtime/Run/GameData.h"
#include "runtime/Sound/Sound_Main.h"
#include "runtime/Support/Console.h"
#include "runtime/Support/Stream.h"

namespace {

constexpr uint32_t kRecordSize = 36;
std::vector<std::unique_ptr<CSound>> sounds;
std::vector<std::string> names;

bool ValidIndex(int32_t index) { return index >= 0 && size_t(index) < sounds.size() && sounds[size_t(index)]; }

std::string LastComponent(const std::string& path) {
  const size_t cut = path.find_last_of("/\\");
  return cut == std::string::npos ? path : path.substr(cut + 1);
}

}  // namespace

CSound::CSound() { Reset(); }
CSound::~CSound() = default;

void CSound::Reset() {
  kind = -1;
  extension.clear();
  hasExtension = false;
  fileName.clear();
  stream.reset();
  preload = true;
  effects = 0;
  volume = 1.0;
  pan = 0.0;
}

bool CSound::InitFromRecord(const DataView& record, const DataView& image) {
  Reset();
  uint32_t extensionOffset = 0, fileOffset = 0, preloadWord = 0, entry = 0;
  float storedVolume = 1.0f, storedPan = 0.0f;
  record.ReadI32(4, kind);
  record.ReadU32(8, extensionOffset);
  record.ReadU32(12, fileOffset);
  record.ReadI32(16, effects);
  record.ReadF32(20, storedVolume);
  record.ReadF32(24, storedPan);
  record.ReadU32(28, preloadWord);
  record.ReadU32(32, entry);
  const char* extensionText = nullptr;
  const char* fileText = nullptr;
  if (!ImageText(image, extensionOffset, extensionText) || !ImageText(image, fileOffset, fileText)) return false;
  hasExtension = extensionText != nullptr;
  extension = extensionText != nullptr ? extensionText : "";
  fileName = fileText != nullptr ? fileText : "";
  volume = storedVolume;
  pan = storedPan;
  preload = preloadWord != 0;
  audioEntry = int32_t(entry);
  return true;
}

bool CSound::LoadFromFile(const char* path, int32_t newKind, bool newPreload) {
  Reset();
  if (path == nullptr || !FileExistsUTF8(path)) return false;
  const std::string text = path;
  const size_t dot = text.find_last_of('.');
  hasExtension = dot != std::string::npos;
  extension = hasExtension ? text.substr(dot) : "";
  fileName = LastComponent(text);
  stream = std::make_unique<CStream>();
  stream->LoadFile(path, 0);
  kind = newKind;
  preload = newPreload;
  if (preload) Prepare();
  return true;
}

int32_t CSound::Prepare() {
  CurrentSoundFileName = fileName.c_str();
  if (kind != 0 && hasExtension && extension.compare(0, 4, ".mp3") == 0) {
    hardwareId = SoundPlayer_LoadMemory(nullptr, kind);
  } else if (kind >= 0 && kind != 3) {
    if (data == nullptr && stream == nullptr) return hardwareId;
    hardwareId = data != nullptr ? SoundPlayer_LoadMemory(data, kind) : SoundPlayer_LoadStream(stream.get(), kind);
  } else if (kind == 3) {
    hardwareId = SoundPlayer_LoadMemory(nullptr, 3);
  }
  if (hardwareId >= 0) SoundPlayer_SetVolume(hardwareId, volume, 0);
  return hardwareId;
}

void CSound::PrepareIfPreloaded() {
  if (preload) Prepare();
}

int32_t CSound::GetHardwareId() {
  if (hardwareId < 0) Prepare();
  return hardwareId;
}

int32_t CSound::ReleaseHardwareId() {
  const int32_t old = hardwareId;
  hardwareId = -1;
  return old;
}

// ---------------------------------------------------------------------------

void Sound_Clear() {
  sounds.clear();
  names.clear();
}

bool Sound_Init(const DataView& payload, const DataView& image) {
  RecordTable table;
  if (!table.Open(payload, image)) return false;
  Sound_Clear();
  sounds.resize(table.Count());
  names.resize(table.Count());
  for (uint32_t i = 0; i < table.Count(); ++i) {
    DataView record;
    if (!table.Record(i, kRecordSize, record)) return false;
    if (record.Empty()) continue;
    uint32_t nameOffset = 0;
    record.ReadU32(0, nameOffset);
    const char* name = nullptr;
    if (!ImageText(image, nameOffset, name)) return false;
    auto sound = std::make_unique<CSound>();
    if (!sound->InitFromRecord(record, image)) return false;
    sounds[i] = std::move(sound);
    names[i] = name != nullptr ? name : "";
  }
  return true;
}

bool Wave_Init(const DataView& payload, const DataView& image) {
  RecordTable table;
  if (!table.Open(payload, image)) return false;
  for (auto& sound : sounds) {
    if (!sound) continue;
    sound->data = nullptr;
    if (sound->audioEntry < 0 || uint32_t(sound->audioEntry) >= table.Count()) continue;
    const uint32_t offset = table.OffsetAt(uint32_t(sound->audioEntry));
    uint32_t length = 0;
    if (offset == 0) continue;
    // An entry is used only when all of its bytes lie in the file.
    if (!image.ReadU32(offset, length) || !image.Holds(uint64_t(offset) + 4, length)) return false;
    sound->data = image.Bytes() + offset;
  }
  return true;
}

bool Sound_PrepareAll() {
  for (auto& sound : sounds) {
    if (sound) sound->PrepareIfPreloaded();
  }
  return true;
}

int32_t Sound_Add(const char* path, int32_t kind, bool preload) {
  sounds.push_back(std::make_unique<CSound>());
  names.emplace_back(path != nullptr ? path : "");
  return sounds.back()->LoadFromFile(path, kind, preload) ? int32_t(sounds.size()) - 1 : -1;
}

CSound* Sound_FromIndex(int32_t index) { return ValidIndex(index) ? sounds[size_t(index)].get() : nullptr; }

bool Sound_Exists(int index) { return ValidIndex(index); }

bool Sound_Delete(int32_t index) {
  if (!ValidIndex(index)) return false;
  sounds[size_t(index)].reset();
  names[size_t(index)].clear();
  return true;
}

int Sound_FindByName(const char* name) {
  if (name == nullptr) return -1;
  for (size_t i = 0; i < sounds.size(); ++i) {
    if (sounds[i] && names[i] == name) return int(i);
  }
  return -1;
}

const char* Sound_GetName(int index) { return ValidIndex(index) ? names[size_t(index)].c_str() : "<undefined>"; }

int GetSoundCount() { return int(sounds.size()); }

bool Sound_Replace(int32_t index, const char* path, int32_t kind, bool preload) {
  if (index < 0 || size_t(index) >= sounds.size()) return false;
  sounds[size_t(index)] = std::make_unique<CSound>();
  return sounds[size_t(index)]->LoadFromFile(path, kind, preload);
}

void Sound_FreeAll() { sounds.clear(); }

void Sound_SetNamesForTesting(const std::vector<std::string>& newNames) {
  Sound_Clear();
  names = newNames;
  for (size_t i = 0; i < names.size(); ++i) sounds.push_back(std::make_unique<CSound>());
}
