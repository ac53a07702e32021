// The body of the ini reader fuzz target, shared with the unit tests that
// run it over hand-made bad inputs in every build.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "runtime/IO/IniFile.h"

// Parses the bytes as an ini text, looks up and changes what it found, and
// reads its own written form back. False when a parsed name cannot be found
// again, the written form's length disagrees with IniFile_TextLength or the
// re-read file lost the section written last.
inline bool RunIniInput(const uint8_t* data, size_t size) {
  IniFile* file = IniFile_OpenFromBytes(reinterpret_cast<const char*>(data), size);
  bool sound = true;
  // Names that hold a zero byte cannot be asked for as C texts.
  auto askable = [](const std::string& name) { return name.find('\0') == std::string::npos; };
  // An earlier section of the same name is hidden by the newest one, so
  // keys are asked for in the section that lookups find.
  for (const IniSection& section : file->sections) {
    if (!askable(section.name)) continue;
    const IniSection* found = IniFile_FindSection(file, section.name.c_str());
    sound = sound && found != nullptr && found->name == section.name;
    if (found == nullptr) continue;
    for (const IniEntry& entry : found->entries) {
      if (!askable(entry.key)) continue;
      sound = sound && IniFile_FindKey(file, section.name.c_str(), entry.key.c_str()) != nullptr;
    }
  }
  IniFile_WriteString(file, "fuzz", "key", "value");
  const std::string text = IniFile_Text(file);
  sound = sound && text.size() == IniFile_TextLength(file);
  IniFile* again = IniFile_OpenFromBytes(text.data(), text.size());
  sound = sound && IniFile_FindSection(again, "fuzz") != nullptr;
  IniFile_Destroy(again);
  IniFile_DeleteSection(file, file->sections.front().name.c_str());
  IniFile_Destroy(file);
  return sound;
}
