#include "runtime/IO/IniFile.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "runtime/IO/Sandbox.h"
#include "runtime/Platform/MemoryManager.h"
#include "runtime/Support/Console.h"
#include "runtime/Support/Error.h"

IniFile* CurrentIniFile = nullptr;

namespace {

constexpr const char* kSystemCommandSection = "SYSTEM_COMMAND";

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }
bool Same(const char* a, const char* b) { return a != nullptr && b != nullptr && std::strcmp(a, b) == 0; }

// ---------------------------------------------------------------------------
// Parser

class IniParser {
 public:
  explicit IniParser(IniFile& file) : file_(file), text_(file.text), size_(file.text.size()) {}

  void Run() {
    size_t& cursor = file_.cursor;
    cursor = 0;
    file_.line = 0;
    if (size_ >= 3 && std::memcmp(text_.data(), "\xEF\xBB\xBF", 3) == 0) cursor = 3;
    IniSection* current = ParseSectionHeader();
    while (current != nullptr && cursor < size_) {
      IniEntry entry;
      if (ParseEntry(entry)) {
        current->entries.push_back(std::move(entry));
      } else if (cursor < size_ && text_[cursor] == '[') {
        current = ParseSectionHeader();
      }
    }
  }

 private:
  // Skips blanks and comments; answers whether a line end was passed.
  bool SkipBlanksAndComments() {
    size_t& cursor = file_.cursor;
    bool crossedLineEnd = false;
    while (cursor < size_) {
      const char c = text_[cursor];
      if (IsBlank(c)) {
        if (c == '\n') ++file_.line;
        crossedLineEnd |= IsLineEnd(c);
        ++cursor;
      } else if (c == '#' || c == ';') {
        // The comment runs to its line's end; parsing resumes right after
        // the LF, whether the line ended in LF or CR LF.
        while (cursor < size_ && text_[cursor] != '\n') ++cursor;
        if (cursor < size_) {
          ++cursor;
          ++file_.line;
          crossedLineEnd = true;
        }
      } else {
        break;
      }
    }
    return crossedLineEnd;
  }

  // Moves to the next "[" and reads the name up to "]" unchanged; the new
  // section goes to the head of the list. Null when no header (or an
  // unclosed one) follows, which ends the parse.
  IniSection* ParseSectionHeader() {
    size_t& cursor = file_.cursor;
    SkipBlanksAndComments();
    const size_t open = text_.find('[', cursor);
    if (open == std::string::npos) {
      cursor = size_;
      return nullptr;
    }
    const size_t close = text_.find(']', open + 1);
    if (close == std::string::npos) {
      cursor = size_;
      return nullptr;
    }
    IniSection section;
    section.name = text_.substr(open + 1, close - open - 1);
    file_.sections.push_back(std::move(section));
    cursor = close + 1;
    return &file_.sections.back();
  }

  bool ParseEntry(IniEntry& entry) {
    size_t& cursor = file_.cursor;
    SkipBlanksAndComments();
    if (cursor >= size_ || text_[cursor] == '[') return false;

    // The key runs to the next "=", across line ends if need be.
    const size_t equals = text_.find('=', cursor);
    if (equals == std::string::npos) {
      cursor = size_;
      return false;
    }
    size_t keyEnd = equals;
    while (keyEnd > cursor && (IsBlank(text_[keyEnd - 1]) || text_[keyEnd - 1] == '#' || text_[keyEnd - 1] == ';')) {
      --keyEnd;
    }
    entry.key = text_.substr(cursor, keyEnd - cursor);
    cursor = equals + 1;

    // A value that is empty or only a comment on its line drops the key.
    if (SkipBlanksAndComments() || cursor >= size_) return false;
    entry.value = ParseValue();
    return true;
  }

  std::string ParseValue() {
    size_t& cursor = file_.cursor;
    const char first = text_[cursor];
    if (first == '"' || first == '\'') {
      const size_t start = ++cursor;
      while (cursor < size_ && text_[cursor] != first && !IsLineEnd(text_[cursor])) ++cursor;
      std::string value = text_.substr(start, cursor - start);
      if (cursor < size_ && text_[cursor] == first) {
        while (cursor < size_ && !IsLineEnd(text_[cursor])) ++cursor;
      }
      return value;
    }
    const size_t start = cursor;
    while (cursor < size_ && text_[cursor] != '#' && text_[cursor] != ';' && !IsLineEnd(text_[cursor])) ++cursor;
    size_t end = cursor;
    while (end > start && (text_[end - 1] == ' ' || text_[end - 1] == '\t')) --end;
    return text_.substr(start, end - start);
  }

  IniFile& file_;
  const std::string& text_;
  const size_t size_;
};

bool LoadText(IniFile* file) {
  if (!file->named) return false;
  const char* name = file->name.c_str();
  int64_t size = 0;
  uint8_t* bytes = FileExistsInSaveArea(name) ? LoadFileFromSaveArea(name, &size) : LoadFileFromBundle(name, &size);
  if (bytes == nullptr) return false;
  file->text.assign(reinterpret_cast<const char*>(bytes), static_cast<size_t>(size));
  file->hasText = true;
  MEM_FREE(bytes);
  return true;
}

void ReportIniError(const char* text) { ReportRuntimeError(text, false); }

// Writes back and destroys the current file.
void CloseCurrent() {
  if (CurrentIniFile == nullptr) return;
  IniFile_Save(CurrentIniFile);
  IniFile_Destroy(CurrentIniFile);
  CurrentIniFile = nullptr;
}

}  // namespace

// ---------------------------------------------------------------------------
// IniFile

IniFile* IniFile_Open(const char* name, bool loadNow) {
  auto* file = new IniFile;
  file->named = name != nullptr;
  file->name = name != nullptr ? name : "";
  if (loadNow) LoadText(file);
  IniFile_Parse(file);
  return file;
}

IniFile* IniFile_OpenFromString(const char* text) {
  return text != nullptr ? IniFile_OpenFromBytes(text, std::strlen(text)) : IniFile_OpenFromBytes("", 0);
}

IniFile* IniFile_OpenFromBytes(const char* bytes, size_t length) {
  auto* file = new IniFile;
  if (bytes != nullptr) file->text.assign(bytes, length);
  file->hasText = true;
  IniFile_Parse(file);
  return file;
}

bool IniFile_Parse(IniFile* file) {
  if (file == nullptr) return false;
  if (!file->hasText && !LoadText(file)) return false;
  IniParser(*file).Run();
  file->text.clear();
  file->text.shrink_to_fit();
  file->hasText = false;
  return true;
}

void IniFile_Destroy(IniFile* file) { delete file; }

IniSection* IniFile_FindSection(IniFile* file, const char* section) {
  if (file == nullptr || section == nullptr) return nullptr;
  for (auto it = file->sections.rbegin(); it != file->sections.rend(); ++it) {
    if (it->name == section) return &*it;
  }
  return nullptr;
}

IniEntry* IniFile_FindKey(IniFile* file, const char* section, const char* key) {
  IniSection* found = IniFile_FindSection(file, section);
  if (found == nullptr || key == nullptr) return nullptr;
  for (auto it = found->entries.rbegin(); it != found->entries.rend(); ++it) {
    if (it->key == key) return &*it;
  }
  return nullptr;
}

const char* IniFile_ReadString(IniFile* file, const char* section, const char* key, const char* defaultText) {
  const IniEntry* entry = IniFile_FindKey(file, section, key);
  return entry != nullptr ? entry->value.c_str() : defaultText;
}

int IniFile_ReadInt(IniFile* file, const char* section, const char* key, int defaultValue) {
  const IniEntry* entry = IniFile_FindKey(file, section, key);
  return entry != nullptr ? std::atoi(entry->value.c_str()) : defaultValue;
}

bool IniFile_WriteString(IniFile* file, const char* section, const char* key, const char* value) {
  if (file == nullptr) return false;
  file->modified = true;
  if (Same(section, kSystemCommandSection)) {
    if (Same(key, "INI_FILE_FLUSH") && Same(value, "NOW")) IniFile_Save(file);
    return true;
  }
  if (section == nullptr || key == nullptr) return false;
  IniEntry* entry = IniFile_FindKey(file, section, key);
  if (entry == nullptr) {
    IniSection* found = IniFile_FindSection(file, section);
    if (found == nullptr) {
      file->sections.push_back(IniSection{section, {}});
      found = &file->sections.back();
    }
    found->entries.push_back(IniEntry{key, ""});
    entry = &found->entries.back();
  }
  entry->value = value != nullptr ? value : "";
  return true;
}

bool IniFile_DeleteKey(IniFile* file, const char* section, const char* key) {
  IniSection* found = IniFile_FindSection(file, section);
  const IniEntry* entry = IniFile_FindKey(file, section, key);
  if (entry == nullptr) return false;
  found->entries.erase(found->entries.begin() + (entry - found->entries.data()));
  file->modified = true;
  return true;
}

bool IniFile_DeleteSection(IniFile* file, const char* section) {
  const IniSection* found = IniFile_FindSection(file, section);
  if (found == nullptr) return false;
  file->sections.erase(file->sections.begin() + (found - file->sections.data()));
  file->modified = true;
  return true;
}

size_t IniFile_TextLength(const IniFile* file) {
  if (file == nullptr) return 0;
  size_t length = 0;
  for (const IniSection& section : file->sections) {
    length += section.name.size() + 4;
    for (const IniEntry& entry : section.entries) length += entry.key.size() + entry.value.size() + 5;
  }
  return length;
}

std::string IniFile_Text(const IniFile* file) {
  std::string text;
  if (file == nullptr) return text;
  text.reserve(IniFile_TextLength(file));
  for (auto section = file->sections.rbegin(); section != file->sections.rend(); ++section) {
    text += "[" + section->name + "]\r\n";
    for (auto entry = section->entries.rbegin(); entry != section->entries.rend(); ++entry) {
      text += entry->key + "=\"" + entry->value + "\"\r\n";
    }
  }
  return text;
}

bool IniFile_Save(IniFile* file) {
  if (file == nullptr || !file->modified || !file->named) return true;
  const std::string text = IniFile_Text(file);
  if (!SaveFileData(file->name.c_str(), text.data(), static_cast<int64_t>(text.size()))) {
    if (OutputConsole != nullptr) OutputConsole->Output("Unable to save ini file %s\n", file->name.c_str());
    return false;
  }
  file->modified = false;
  return true;
}

std::string IniFile_Serialise(IniFile* file) {
  IniFile_Save(file);
  return IniFile_Text(file);
}

// ---------------------------------------------------------------------------
// The current file

void IniOpenFile(const char* name) {
  if (name == nullptr || name[0] == '\0') return;
  CloseCurrent();
  CurrentIniFile = IniFile_Open(name, false);
}

void IniOpenFromString(const char* text) {
  CloseCurrent();
  CurrentIniFile = IniFile_OpenFromString(text != nullptr ? text : "");
}

std::string IniClose() {
  if (CurrentIniFile == nullptr) return {};
  std::string text = IniFile_Serialise(CurrentIniFile);
  IniFile_Destroy(CurrentIniFile);
  CurrentIniFile = nullptr;
  return text;
}

double Ini_ReadReal(const char* section, const char* key, double defaultValue) {
  if (CurrentIniFile == nullptr) {
    ReportIniError("Trying to read from undefined INI file");
    return defaultValue;
  }
  const IniEntry* entry = IniFile_FindKey(CurrentIniFile, section, key);
  return entry != nullptr ? std::atof(entry->value.c_str()) : defaultValue;
}

void Ini_WriteReal(const char* section, const char* key, double value) {
  if (CurrentIniFile == nullptr) {
    ReportIniError("Trying to write to undefined INI file");
    return;
  }
  // Sized to the number: "%f" of a large value runs to hundreds of digits.
  const int length = std::snprintf(nullptr, 0, "%f", value);
  std::string text(length > 0 ? static_cast<size_t>(length) : 0, '\0');
  std::snprintf(text.data(), text.size() + 1, "%f", value);
  IniFile_WriteString(CurrentIniFile, section, key, text.c_str());
}
