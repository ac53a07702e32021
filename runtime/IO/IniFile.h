// Ini files: a text of [sections] and key=value lines held in memory,
// written back whole into the save area when it was changed.
//
// Sections, and the entries of each section, are kept as lists that grow at
// the head: a parsed file holds them in reverse file order, lookups find the
// newest (the last in the file), and the written form lists them newest
// first, so each write-back reverses the order of what was read.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct IniEntry {
  std::string key;
  std::string value;  // always present, possibly empty
};

struct IniSection {
  std::string name;
  std::vector<IniEntry> entries;  // oldest first; the list head is the back
};

struct IniFile {
  bool named = false;  // false for a file made from a string
  std::string name;    // as the script gave it; resolved on every load and save
  std::vector<IniSection> sections;  // oldest first; the list head is the back
  bool modified = false;

  // Parser state, only while a text is being parsed.
  std::string text;
  bool hasText = false;
  size_t cursor = 0;
  int32_t line = 0;
};

// A new file for the name; with `loadNow` the text is loaded at once. Either
// way it is parsed (a file that exists nowhere starts empty).
IniFile* IniFile_Open(const char* name, bool loadNow);
// A nameless file parsed from the text; never written to disk.
IniFile* IniFile_OpenFromString(const char* text);
// The same over bytes that may hold zeros (a file's text as it was read).
IniFile* IniFile_OpenFromBytes(const char* bytes, size_t length);
// Loads the text when none is held (save area when the file exists there,
// else the bundle), parses it and drops it; false when there was no text.
bool IniFile_Parse(IniFile* file);
void IniFile_Destroy(IniFile* file);

// The newest section of that name (case-sensitive), or null.
IniSection* IniFile_FindSection(IniFile* file, const char* section);
// The newest entry of the key in that section, or null.
IniEntry* IniFile_FindKey(IniFile* file, const char* section, const char* key);
const char* IniFile_ReadString(IniFile* file, const char* section, const char* key, const char* defaultText);
int IniFile_ReadInt(IniFile* file, const char* section, const char* key, int defaultValue);
// Sets the value, creating the entry (and section) at the head. The section
// "SYSTEM_COMMAND" stores nothing; its key "INI_FILE_FLUSH" with the value
// "NOW" writes the file at once. False when section or key is missing.
bool IniFile_WriteString(IniFile* file, const char* section, const char* key, const char* value);
bool IniFile_DeleteKey(IniFile* file, const char* section, const char* key);
bool IniFile_DeleteSection(IniFile* file, const char* section);

// Bytes of the written form.
size_t IniFile_TextLength(const IniFile* file);
// The written form: "[name]" CR LF per section, then key="value" CR LF per
// entry, all in list order.
std::string IniFile_Text(const IniFile* file);
// Writes the file into the save area when it is modified and named; the flag
// is cleared only when the write succeeded. False when a write failed
// (logged); true when it succeeded or there was nothing to write.
bool IniFile_Save(IniFile* file);
// IniFile_Save, then the written form.
std::string IniFile_Serialise(IniFile* file);

// ---------------------------------------------------------------------------
// The current file of the ini built-ins (main thread only)

extern IniFile* CurrentIniFile;

// Writes back (when modified) and destroys the current file, then opens the
// name as the new current file. Null or empty names change nothing.
void IniOpenFile(const char* name);
// The same with a nameless file parsed from the text (null counts as empty).
void IniOpenFromString(const char* text);
// The written form of the current file ("" without one), which is written
// back first when modified and named, then destroyed.
std::string IniClose();
// atof of the value, or the default (also without a current file, after the
// report "Trying to read from undefined INI file").
double Ini_ReadReal(const char* section, const char* key, double defaultValue);
// The value printed with "%f" (1 gives 1.000000) and written.
void Ini_WriteReal(const char* section, const char* key, double value);
