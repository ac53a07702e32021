// Whole-file reads from the save area and from the bundle folder.
//
// Stand-in until the file module arrives: each area is one folder on disk,
// set by the start-up code (unset means the area holds nothing). Names are
// UTF-8 paths relative to the area, with "/" or "\" as separators; absolute
// names and names with a ".." component are refused so that a game cannot
// reach outside its areas.
#pragma once

#include <cstdint>

void SetSaveAreaFolder(const char* folder);
void SetBundleFolder(const char* folder);

bool FileExistsInSaveArea(const char* name);
bool FileExistsInBundle(const char* name);

// The whole file in a new memory-manager block (one byte longer than the
// file and zero-terminated, so texts can be read in place) and its size in
// `size`; null on failure.
uint8_t* LoadFileFromSaveArea(const char* name, int64_t* size);
uint8_t* LoadFileFromBundle(const char* name, int64_t* size);
