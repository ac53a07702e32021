// The language tables of the "LANG" chunk: texts keyed by entry with one
// column per language. No built-in reads them; the game's own localisation
// lives in its scripts. Texts are not copied: they point into the game data
// image, which stays loaded while the game runs.
#pragma once

#include <cstdint>

#include "runtime/Run/GameData.h"

// Builds the tables from the payload: u32 (not read), entry count E,
// language count L, L language-name offsets, then E entries of L + 2 text
// offsets each (key, second text, one per language). With E or L below 1 the
// tables are empty and no language is current; otherwise language 0 is.
// False, with the tables empty, when the table or a text lies outside the
// file.
bool Language_LoadChunk(const Chunk& chunk, const DataView& image);
// Frees the tables (a new load of a data file of major version 2 or more,
// shut-down).
void Language_Reset();

int32_t Language_EntryCount();
int32_t Language_Count();
int32_t Language_Current();  // -1 when none
// Null for an index outside the tables or a text offset of 0.
const char* Language_Name(int32_t language);
const char* Language_EntryKey(int32_t entry);
const char* Language_EntrySecondText(int32_t entry);
const char* Language_Text(int32_t entry, int32_t language);
