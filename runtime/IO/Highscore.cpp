#include "runtime/IO/Highscore.h"

#include <cstring>

#include "host/win32/InputQueryDialog.h"
#include "runtime/Graphics_API/DisplaySeam.h"
#include "runtime/IO/Sandbox.h"
#include "runtime/Main/RunnerGlobals.h"
#include "runtime/Platform/MemoryManager.h"
#include "runtime/Support/Console.h"

namespace {

struct HighscoreEntry {
  std::string name;
  bool hasName = false;
  int32_t score = 0;
};

struct HighscoreTable {
  HighscoreEntry entries[kHighscoreEntries];
  bool changed = false;
};

HighscoreTable Table;
std::string DefaultName = "<nobody>";
bool HasDefaultName = true;

constexpr uint8_t kNamePadding = 0xF0;

void AppendU32(std::vector<uint8_t>& out, uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) out.push_back(uint8_t(value >> shift));
}

// Little-endian reads that refuse to pass the end of the loaded bytes.
class HighscoreReader {
 public:
  HighscoreReader(const uint8_t* bytes, int64_t length) : bytes_(bytes), length_(length) {}

  bool ReadU32(uint32_t& value) {
    if (length_ - at_ < 4) return false;
    value = uint32_t(bytes_[at_]) | uint32_t(bytes_[at_ + 1]) << 8 | uint32_t(bytes_[at_ + 2]) << 16 |
            uint32_t(bytes_[at_ + 3]) << 24;
    at_ += 4;
    return true;
  }
  bool ReadText(uint32_t n, std::string& text) {
    if (length_ - at_ < int64_t(n)) return false;
    text.assign(reinterpret_cast<const char*>(bytes_ + at_), n);
    at_ += n;
    return true;
  }
  bool Skip(uint32_t n) {
    if (length_ - at_ < int64_t(n)) return false;
    at_ += n;
    return true;
  }

 private:
  const uint8_t* bytes_;
  int64_t length_;
  int64_t at_ = 0;
};

uint32_t PaddingOf(uint32_t n) { return (4 - n % 4) % 4; }

// One entry; false (nothing taken) when it is cut short or its name is too
// long.
bool ReadEntry(HighscoreReader& reader, HighscoreEntry& entry) {
  uint32_t length = 0;
  if (!reader.ReadU32(length) || length > kHighscoreMaxNameLength) return false;
  HighscoreEntry read;
  if (length > 0) {
    if (!reader.ReadText(length, read.name) || !reader.Skip(PaddingOf(length))) return false;
    read.hasName = true;
  }
  uint32_t score = 0;
  if (!reader.ReadU32(score)) return false;
  read.score = int32_t(score);
  entry = std::move(read);
  return true;
}

bool ValidEntryNumber(int n) { return n >= 1 && n <= kHighscoreEntries; }

}  // namespace

void Highscore_SetDefaultName(const char* name) {
  HasDefaultName = name != nullptr;
  DefaultName = name != nullptr ? name : "";
}

const char* Highscore_DefaultName() { return HasDefaultName ? DefaultName.c_str() : nullptr; }

void Highscore_Reset() { Highscore_Clear(); }

void Highscore_Clear() {
  for (HighscoreEntry& entry : Table.entries) {
    entry.name = DefaultName;
    entry.hasName = true;
    entry.score = 0;
  }
}

const char* Highscore_Insert(const char* name, int32_t score) {
  int place = 0;
  while (place < kHighscoreEntries && Table.entries[place].score >= score) ++place;
  if (place == kHighscoreEntries) return nullptr;
  for (int i = kHighscoreEntries - 1; i > place; --i) Table.entries[i] = std::move(Table.entries[i - 1]);
  HighscoreEntry& entry = Table.entries[place];
  entry.name = name != nullptr ? name : "";
  entry.hasName = name != nullptr;
  entry.score = score;
  Table.changed = true;
  return entry.name.c_str();
}

const char* Highscore_GetName(int n) {
  if (!ValidEntryNumber(n)) return "";
  return Table.entries[n - 1].name.c_str();
}

int32_t Highscore_GetValue(int n) { return ValidEntryNumber(n) ? Table.entries[n - 1].score : 0; }

bool Highscore_Changed() { return Table.changed; }

std::vector<uint8_t> Highscore_Serialise() {
  std::vector<uint8_t> out;
  AppendU32(out, kHighscoreMagic);
  AppendU32(out, 0);  // total size, filled in below
  for (const HighscoreEntry& entry : Table.entries) {
    const uint32_t length = entry.hasName ? uint32_t(entry.name.size()) : 0;
    AppendU32(out, length);
    if (length == 0) {
      AppendU32(out, 0);  // an entry without a name keeps no score
      continue;
    }
    out.insert(out.end(), entry.name.begin(), entry.name.end());
    out.insert(out.end(), PaddingOf(length), kNamePadding);
    AppendU32(out, uint32_t(entry.score));
  }
  const uint32_t total = uint32_t(out.size());
  for (int i = 0; i < 4; ++i) out[4 + i] = uint8_t(total >> (8 * i));
  return out;
}

void Highscore_Deserialise(const uint8_t* bytes, int64_t length) {
  Table.changed = false;
  if (bytes == nullptr) return;
  HighscoreReader reader(bytes, length);
  uint32_t magic = 0;
  uint32_t storedSize = 0;
  if (!reader.ReadU32(magic) || magic != kHighscoreMagic) return;
  if (!reader.ReadU32(storedSize) || length < int64_t(storedSize)) return;
  for (HighscoreEntry& entry : Table.entries) {
    if (!ReadEntry(reader, entry)) break;
  }
}

void Highscore_Load() { Highscore_LoadFile(SaveAreaPathOf(kHighscoreFileName).c_str()); }

void Highscore_LoadFile(const char* path) {
  int64_t size = 0;
  uint8_t* bytes = (path != nullptr && path[0] != '\0') ? LoadWholeFile(path, &size) : nullptr;
  Highscore_Deserialise(bytes, size);
  MEM_FREE(bytes);
}

bool Highscore_Save(const char* path) {
  const std::vector<uint8_t> bytes = Highscore_Serialise();
  if (path == nullptr || path[0] == '\0' || !SaveFileDataToPath(path, bytes.data(), int64_t(bytes.size()))) {
    DebugConsole->Output("Unable to write the highscore file '%s'\n", path != nullptr ? path : "");
    return false;
  }
  Table.changed = false;
  return true;
}

void Highscore_SaveIfChanged() {
  if (Table.changed) Highscore_Save(SaveAreaPathOf(kHighscoreFileName).c_str());
}

void HighscoreShowStub() {}
bool ShowImageStub() { return true; }
bool ShowVideoStub() { return true; }
bool ShowTextStub() { return true; }
void ScoreFormInit() {}

bool ShowInputQueryDialog(const char* caption, const char* prompt, const char* defaultText, char** text) {
  if (HeadlessMode) return false;
  Display_BeforeDialog();
  std::string edited = defaultText != nullptr ? defaultText : "";
  if (edited.size() > size_t(kInputQueryTextSize - 1)) edited.resize(kInputQueryTextSize - 1);
  if (!HostShowInputQuery(caption, prompt, edited)) return false;
  if (edited.size() > size_t(kInputQueryTextSize - 1)) edited.resize(kInputQueryTextSize - 1);
  if (text != nullptr) {
    MEM_FREE(*text);
    *text = static_cast<char*>(MEM_ALLOC(uint32_t(edited.size() + 1), false));
    std::memcpy(*text, edited.c_str(), edited.size() + 1);
  }
  return true;
}
