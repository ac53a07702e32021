// The font table: every CFontTS by index, read from the game data file's
// FONT chunk and grown (five slots at a time) by fonts made at run time from
// TrueType files and sprites; never shrunk while the game runs. It also
// holds the FreeType library that TrueType fonts use.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/Font/Font_Class.h"

struct Chunk;
class DataView;
struct FT_LibraryRec_;

// Initialises FreeType ("Error while initialising FreeType %d\n" on
// failure) and empties the table (the loader's full pass, before the
// chunks).
void Font_Init();
// The "FONT" reader of the full pass: false, after reporting the damage,
// when a record, its entry or a glyph leaves the image.
bool Font_LoadChunk(const Chunk& chunk, const DataView& image);
// Shut-down: every font releases its texture, then the table is emptied.
void Font_FreeAll();

CFontTS* Font_FromIndex(int32_t index);
bool Font_Exists(int32_t index);
int32_t Font_FindByName(const char* name);
const char* Font_GetName(int32_t index);  // "<undefined>" when none
int32_t Font_GetCount();
int32_t Font_CountFonts();

// New slots named "__newfont%d"; each answers its index.
int32_t Font_AddTrueType(const char* file, float size, bool bold, bool italic, int32_t first, int32_t last);
int32_t Font_AddSprite(int32_t sprite, int32_t first, bool proportional, int32_t separation);
int32_t Font_AddSpriteExt(int32_t sprite, const char* characters, bool proportional, int32_t separation);
bool Font_ReplaceSprite(int32_t font, int32_t sprite, int32_t first, bool proportional, int32_t separation);
bool Font_ReplaceSpriteExt(int32_t font, int32_t sprite, const char* characters, bool proportional,
                           int32_t separation);
bool Font_Delete(int32_t index);

// The FreeType library handle, null when FreeType failed to start.
FT_LibraryRec_* Font_FreeTypeLibrary();
// Slots allocated (the table grows in steps of five).
int32_t Font_Capacity();

// Test hook: the table becomes empty fonts with these names.
void Font_SetNamesForTesting(const std::vector<std::string>& names);
