// Extracting zip archives into a folder of the save area (zip_unzip).
//
// Every entry is written below the target folder and nowhere else: entries
// with an absolute name, a drive prefix or a ".." component are refused, so
// an archive cannot place files outside the folder it is extracted into.
// An entry that reads back shorter than the archive says (a damaged or
// truncated archive) is not written at all.
#pragma once

#include <cstdint>

// Largest entry extracted; bigger ones are refused instead of being held
// in memory whole.
inline constexpr uint64_t kZipMaxEntrySize = 1ull << 30;
// Longest "<folder>/<entry>" path, terminator excluded.
inline constexpr int kZipMaxPathLength = 1023;

// True when the entry name stays below the folder it is extracted into.
bool ZipEntryNameIsSafe(const char* name);

// Extracts every entry of the archive at the (resolved) path into the
// (resolved) folder; empty entries and folders are not written. Answers the
// number of entries in the archive when every non-empty entry was written,
// -1 when some entry was refused, damaged or could not be written (the
// others are extracted all the same), and 0 when the archive cannot be
// opened ("Unable to open %s for decompression\n").
int32_t Unzip(const char* archivePath, const char* folderPath);

// zip_unzip's resolution: the archive from the save area when it exists
// there, else from the bundle when it exists there, else the save area; the
// folder in the save area.
int32_t UnzipIntoSaveArea(const char* archiveName, const char* folderName);
