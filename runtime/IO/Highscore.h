// The highscore table: the ten best scores with a player name each, kept in
// "hiscore.dat" in the save area (loaded at start-up, written back at
// shut-down when it changed). The same module holds the show hooks
// (show_image, show_video, show_text, highscore_show), which do nothing on
// this platform, and the text-input dialog behind get_string / get_integer.
//
// "hiscore.dat", little-endian:
//   "HISC"  u32 total file size  then ten entries of
//   u32 name length n (0: no name), n UTF-8 bytes, (4 - n % 4) % 4 padding
//   bytes 0xF0, s32 score   (an entry without a name stores score 0)
#pragma once

#include <cstdint>
#include <string>
#include <vector>

inline constexpr int kHighscoreEntries = 10;
inline constexpr uint32_t kHighscoreMagic = 0x43534948;  // "HISC"
inline constexpr uint32_t kHighscoreMaxNameLength = 256;
inline constexpr const char* kHighscoreFileName = "hiscore.dat";

// The name every entry gets from Highscore_Clear: "<nobody>" until
// highscore_set_strings replaces it. Null clears to empty names.
void Highscore_SetDefaultName(const char* name);
const char* Highscore_DefaultName();

// Start-up hook of the first initialisation: Highscore_Clear.
void Highscore_Reset();
// Every entry gets a copy of the default name and score 0; the changed flag
// is not touched.
void Highscore_Clear();
// Places the score above the first lower one (an equal score goes below the
// existing one); the tenth entry falls out. Answers the stored copy of the
// name, or null when no entry has a lower score (nothing changes then).
const char* Highscore_Insert(const char* name, int32_t score);
// Entry n, 1 to 10; other numbers give "" and 0. An entry without a name
// gives "".
const char* Highscore_GetName(int n);
int32_t Highscore_GetValue(int n);
bool Highscore_Changed();

// The file's bytes for the current table.
std::vector<uint8_t> Highscore_Serialise();
// Takes a table from file bytes: nothing when they lack the magic or are
// shorter than their stored size; entries are read in order until one is
// cut short or has a name longer than 256 bytes (it and those after keep
// their contents). The changed flag is cleared in every case.
void Highscore_Deserialise(const uint8_t* bytes, int64_t length);

// "hiscore.dat" of the save area.
void Highscore_Load();
// An already resolved path.
void Highscore_LoadFile(const char* path);
// Writes the table to the (resolved) path through a temporary file, so a
// failed write leaves the old file whole. True when written; the changed
// flag is cleared only then, and a failure is logged.
bool Highscore_Save(const char* path);
// Shut-down: saves "hiscore.dat" of the save area when the table changed.
void Highscore_SaveIfChanged();

// Platform hooks of the show built-ins and the score form.
void HighscoreShowStub();
bool ShowImageStub();
bool ShowVideoStub();
bool ShowTextStub();
void ScoreFormInit();

// Size of the dialog's text buffer, terminator included.
inline constexpr int kInputQueryTextSize = 8194;
// The modal text-input dialog: shows the caption, the prompt and the default
// text ("" for none, cut to 8,193 bytes). True when the player confirmed:
// *text is then freed (memory-manager block) and replaced by a copy of the
// edited text. False, *text untouched, when cancelled or when no dialog can
// be shown (always in headless mode, which never blocks).
bool ShowInputQueryDialog(const char* caption, const char* prompt, const char* defaultText, char** text);
