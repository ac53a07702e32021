#include "runtime/Font/Font_Main.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdio>
#include <memory>

#include "runtime/Base/Utf8.h"
#include "runtime/Run/GameData.h"
#include "runtime/Run/GameHeader.h"
#include "runtime/Sprite/Sprite.h"
#include "runtime/Support/Console.h"

namespace {

struct Slot {
  std::unique_ptr<CFontTS> font;
  std::string name;
  bool named = false;
};

struct FontTable {
  std::vector<Slot> slots;  // size() is the capacity
  int32_t count = 0;
  FT_Library freeType = nullptr;
};

FontTable& Table() {
  static FontTable table;
  return table;
}

bool ValidIndex(int32_t index) { return index >= 0 && index < Table().count; }

void EmptyTable() {
  Table().slots.clear();
  Table().count = 0;
}

// A new slot at the end, the arrays growing by five when full.
int32_t Grow() {
  FontTable& t = Table();
  if (t.count == int32_t(t.slots.size())) t.slots.resize(size_t(t.count) + 5);
  const int32_t index = t.count++;
  char name[257];
  std::snprintf(name, sizeof name, "__newfont%d", index);
  t.slots[size_t(index)] = Slot{nullptr, name, true};
  return index;
}

// The characters first, first + 1, ... one per image of the sprite.
std::string CharactersFrom(int32_t sprite, int32_t first) {
  const CSprite* source = Sprite_FromIndex(sprite);
  const int32_t images = source ? source->number : 0;
  std::string text;
  for (int32_t i = 0; i < images; ++i) {
    char bytes[4];
    char* cursor = bytes;
    EncodeUtf8Char(&cursor, uint32_t(first + i));
    text.append(bytes, size_t(cursor - bytes));
  }
  return text;
}

void StartFreeType() {
  FontTable& t = Table();
  if (t.freeType != nullptr) return;
  const FT_Error error = FT_Init_FreeType(&t.freeType);
  if (error != 0) {
    DebugConsole->Output("Error while initialising FreeType %d\n", error);
    t.freeType = nullptr;
  }
}

}  // namespace

void Font_Init() {
  StartFreeType();
  EmptyTable();
}

bool Font_LoadChunk(const Chunk& chunk, const DataView& image) {
  Font_Init();
  RecordTable records;
  if (!records.Open(chunk.payload, image)) {
    ReportDamagedChunk(chunk, "the font table runs past the chunk");
    return false;
  }
  FontTable& t = Table();
  t.slots.resize(records.Count());
  t.count = int32_t(records.Count());
  for (uint32_t i = 0; i < records.Count(); ++i) {
    DataView record;
    if (!records.Record(i, 44, record)) {
      ReportDamagedChunk(chunk, "a font record lies outside the file");
      return false;
    }
    if (record.Empty()) continue;
    uint32_t nameOffset = 0;
    const char* name = nullptr;
    record.ReadU32(0, nameOffset);
    auto font = std::make_unique<CFontTS>();
    if (!ImageText(image, nameOffset, name) ||
        !font->LoadFromChunk(image, records.OffsetAt(i), GameHeader.formatVersion)) {
      ReportDamagedChunk(chunk, "a font record, its entry or a glyph lies outside the file");
      return false;
    }
    t.slots[i] = Slot{std::move(font), name ? name : "", true};
  }
  return true;
}

void Font_FreeAll() {
  // Destroying a font releases its glyph pages.
  Font_Init();
}

CFontTS* Font_FromIndex(int32_t index) { return ValidIndex(index) ? Table().slots[size_t(index)].font.get() : nullptr; }

bool Font_Exists(int32_t index) { return Font_FromIndex(index) != nullptr; }

int32_t Font_FindByName(const char* name) {
  if (name == nullptr) return -1;
  for (int32_t i = 0; i < Table().count; ++i) {
    const Slot& slot = Table().slots[size_t(i)];
    if (slot.font && slot.named && slot.name == name) return i;
  }
  return -1;
}

const char* Font_GetName(int32_t index) {
  if (!ValidIndex(index) || !Table().slots[size_t(index)].named) return "<undefined>";
  return Table().slots[size_t(index)].name.c_str();
}

int32_t Font_GetCount() { return Table().count; }

int32_t Font_CountFonts() {
  int32_t n = 0;
  for (int32_t i = 0; i < Table().count; ++i) n += Table().slots[size_t(i)].font != nullptr;
  return n;
}

int32_t Font_Capacity() { return int32_t(Table().slots.size()); }

int32_t Font_AddTrueType(const char* file, float size, bool bold, bool italic, int32_t first, int32_t last) {
  const int32_t index = Grow();
  Table().slots[size_t(index)].font = std::make_unique<CFontTS>(file, size, bold, italic, first, last);
  return index;
}

int32_t Font_AddSprite(int32_t sprite, int32_t first, bool proportional, int32_t separation) {
  return Font_AddSpriteExt(sprite, CharactersFrom(sprite, first).c_str(), proportional, separation);
}

int32_t Font_AddSpriteExt(int32_t sprite, const char* characters, bool proportional, int32_t separation) {
  const int32_t index = Grow();
  Table().slots[size_t(index)].font = std::make_unique<CFontTS>(sprite, characters, proportional, separation);
  return index;
}

bool Font_ReplaceSprite(int32_t font, int32_t sprite, int32_t first, bool proportional, int32_t separation) {
  return Font_ReplaceSpriteExt(font, sprite, CharactersFrom(sprite, first).c_str(), proportional, separation);
}

bool Font_ReplaceSpriteExt(int32_t font, int32_t sprite, const char* characters, bool proportional,
                           int32_t separation) {
  if (!ValidIndex(font)) return false;
  auto replacement = std::make_unique<CFontTS>(sprite, characters, proportional, separation);
  Table().slots[size_t(font)].font = std::move(replacement);
  return true;
}

bool Font_Delete(int32_t index) {
  if (Font_FromIndex(index) == nullptr) return false;
  Table().slots[size_t(index)] = Slot();
  return true;
}

FT_LibraryRec_* Font_FreeTypeLibrary() {
  StartFreeType();
  return Table().freeType;
}

void Font_SetNamesForTesting(const std::vector<std::string>& names) {
  Font_Init();
  for (const std::string& name : names) {
    const int32_t index = Grow();
    Table().slots[size_t(index)] = Slot{std::make_unique<CFontTS>(), name, true};
  }
}
