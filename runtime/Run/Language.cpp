// The language tables.
#include "runtime/Run/Language.h"

#include "runtime/Platform/MemoryManager.h"

namespace {

struct LanguageEntry {
  const char* key;
  const char* second;
  const char** texts;  // one per language
};

struct LanguageTables {
  int32_t entryCount = 0;
  int32_t languageCount = 0;
  const char** names = nullptr;
  LanguageEntry* entries = nullptr;
  int32_t current = -1;
};
LanguageTables tables;

constexpr uint32_t kHeaderSize = 12;

const char** AllocTexts(int32_t count) {
  return static_cast<const char**>(MEM_ALLOC(uint32_t(count) * sizeof(const char*), true));
}

// The text at word `word` of the payload; false when it lies outside.
bool ReadText(const DataView& payload, const DataView& image, uint64_t word, const char*& text) {
  uint32_t offset = 0;
  return payload.ReadU32(word * 4, offset) && ImageText(image, offset, text);
}

bool FillTables(const DataView& payload, const DataView& image) {
  const int32_t languages = tables.languageCount;
  tables.names = AllocTexts(languages);
  for (int32_t l = 0; l < languages; ++l) {
    if (!ReadText(payload, image, 3 + uint64_t(l), tables.names[l])) return false;
  }
  tables.entries = static_cast<LanguageEntry*>(
      MEM_ALLOC(uint32_t(tables.entryCount) * sizeof(LanguageEntry), true));
  for (int32_t i = 0; i < tables.entryCount; ++i) {
    LanguageEntry& entry = tables.entries[i];
    const uint64_t word = 3 + uint64_t(languages) + uint64_t(languages + 2) * uint64_t(i);
    entry.texts = AllocTexts(languages);
    if (!ReadText(payload, image, word, entry.key) ||
        !ReadText(payload, image, word + 1, entry.second)) {
      return false;
    }
    for (int32_t l = 0; l < languages; ++l) {
      if (!ReadText(payload, image, word + 2 + uint64_t(l), entry.texts[l])) return false;
    }
  }
  return true;
}

bool ValidIndex(int32_t index, int32_t count) { return index >= 0 && index < count; }

}  // namespace

bool Language_LoadChunk(const Chunk& chunk, const DataView& image) {
  Language_Reset();
  const DataView& payload = chunk.payload;
  int32_t entries = 0;
  int32_t languages = 0;
  if (!payload.ReadI32(4, entries) || !payload.ReadI32(8, languages)) {
    ReportDamagedChunk(chunk, "the language counts lie outside the chunk");
    return false;
  }
  if (entries < 1 || languages < 1) return true;
  // Both tables must fit the payload before anything is allocated for them.
  const uint64_t available = payload.Size() - kHeaderSize;
  const uint64_t entrySize = (uint64_t(languages) + 2) * 4;
  if (uint64_t(languages) * 4 > available ||
      uint64_t(entries) > (available - uint64_t(languages) * 4) / entrySize) {
    ReportDamagedChunk(chunk, "the language table runs past the chunk");
    return false;
  }
  tables.entryCount = entries;
  tables.languageCount = languages;
  if (!FillTables(payload, image)) {
    Language_Reset();
    ReportDamagedChunk(chunk, "a language text lies outside the file");
    return false;
  }
  tables.current = 0;
  return true;
}

void Language_Reset() {
  for (int32_t i = 0; tables.entries != nullptr && i < tables.entryCount; ++i) {
    MEM_FREE(tables.entries[i].texts);
  }
  MEM_FREE(tables.entries);
  MEM_FREE(tables.names);
  tables = LanguageTables();
}

int32_t Language_EntryCount() { return tables.entryCount; }
int32_t Language_Count() { return tables.languageCount; }
int32_t Language_Current() { return tables.current; }

const char* Language_Name(int32_t language) {
  return ValidIndex(language, tables.languageCount) ? tables.names[language] : nullptr;
}

const char* Language_EntryKey(int32_t entry) {
  return ValidIndex(entry, tables.entryCount) ? tables.entries[entry].key : nullptr;
}

const char* Language_EntrySecondText(int32_t entry) {
  return ValidIndex(entry, tables.entryCount) ? tables.entries[entry].second : nullptr;
}

const char* Language_Text(int32_t entry, int32_t language) {
  if (!ValidIndex(entry, tables.entryCount) || !ValidIndex(language, tables.languageCount)) {
    return nullptr;
  }
  return tables.entries[entry].texts[language];
}
