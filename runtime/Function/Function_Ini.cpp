// The ini built-ins: one current ini file at a time (CurrentIniFile).
#include <string>

#include "runtime/Base/Value.h"
#include "runtime/Code/Arguments.h"
#include "runtime/Code/BuiltinFunctions.h"
#include "runtime/Function/Function_File.h"
#include "runtime/IO/IniFile.h"
#include "runtime/Support/Error.h"

namespace {

#define INI_BUILTIN(name) \
  void name([[maybe_unused]] ScriptValue& result, CInstance*, CInstance*, int32_t, [[maybe_unused]] ScriptValue* args)

constexpr const char* kReadWithoutFile = "Trying to read from undefined INI file";
constexpr const char* kWriteWithoutFile = "Trying to write to undefined INI file";
constexpr const char* kChangeWithoutFile = "Trying to change undefined INI file";

// The current file, or null after the non-fatal report.
IniFile* CurrentFileOr(const char* report) {
  if (CurrentIniFile == nullptr) ReportRuntimeError(report, false);
  return CurrentIniFile;
}

INI_BUILTIN(F_IniOpenFromString) {
  const char* text = args[0].Kind() == KIND_STRING ? GetValueString(args[0]) : KVGS(args, 0);
  IniOpenFromString(text != nullptr ? text : "");
}

INI_BUILTIN(F_IniOpen) { IniOpenFile(KVGS(args, 0)); }

INI_BUILTIN(F_IniClose) { AssignValueString(result, IniClose().c_str()); }

INI_BUILTIN(F_IniReadString) {
  IniFile* file = CurrentFileOr(kReadWithoutFile);
  if (file == nullptr) return;
  const std::string section = KVGS(args, 0);
  const std::string key = KVGS(args, 1);
  const IniEntry* entry = IniFile_FindKey(file, section.c_str(), key.c_str());
  AssignValueString(result, entry != nullptr ? entry->value.c_str() : KVGS(args, 2));
}

INI_BUILTIN(F_IniReadReal) {
  const std::string section = KVGS(args, 0);
  const std::string key = KVGS(args, 1);
  AssignValueReal(result, Ini_ReadReal(section.c_str(), key.c_str(), KVGR(args, 2)));
}

INI_BUILTIN(F_IniWriteString) {
  IniFile* file = CurrentFileOr(kWriteWithoutFile);
  if (file == nullptr) return;
  const std::string section = KVGS(args, 0);
  const std::string key = KVGS(args, 1);
  const std::string value = KVGS(args, 2);
  IniFile_WriteString(file, section.c_str(), key.c_str(), value.c_str());
}

INI_BUILTIN(F_IniWriteReal) {
  const std::string section = KVGS(args, 0);
  const std::string key = KVGS(args, 1);
  Ini_WriteReal(section.c_str(), key.c_str(), KVGR(args, 2));
}

INI_BUILTIN(F_IniKeyExists) {
  IniFile* file = CurrentFileOr(kReadWithoutFile);
  if (file == nullptr) return;
  const std::string section = KVGS(args, 0);
  const std::string key = KVGS(args, 1);
  AssignValueReal(result, IniFile_FindKey(file, section.c_str(), key.c_str()) != nullptr ? 1.0 : 0.0);
}

INI_BUILTIN(F_IniSectionExists) {
  IniFile* file = CurrentFileOr(kReadWithoutFile);
  if (file == nullptr) return;
  AssignValueReal(result, IniFile_FindSection(file, KVGS(args, 0)) != nullptr ? 1.0 : 0.0);
}

INI_BUILTIN(F_IniKeyDelete) {
  IniFile* file = CurrentFileOr(kChangeWithoutFile);
  if (file == nullptr) return;
  const std::string section = KVGS(args, 0);
  const std::string key = KVGS(args, 1);
  IniFile_DeleteKey(file, section.c_str(), key.c_str());
}

INI_BUILTIN(F_IniSectionDelete) {
  IniFile* file = CurrentFileOr(kChangeWithoutFile);
  if (file != nullptr) IniFile_DeleteSection(file, KVGS(args, 0));
}

#undef INI_BUILTIN

}  // namespace

void RegisterIniFunctions() {
  AddBuiltinFunction("ini_open_from_string", F_IniOpenFromString, 1, 0);
  AddBuiltinFunction("ini_open", F_IniOpen, 1, 0);
  AddBuiltinFunction("ini_close", F_IniClose, 0, 0);
  AddBuiltinFunction("ini_read_string", F_IniReadString, 3, 0);
  AddBuiltinFunction("ini_read_real", F_IniReadReal, 3, 0);
  AddBuiltinFunction("ini_write_string", F_IniWriteString, 3, 0);
  AddBuiltinFunction("ini_write_real", F_IniWriteReal, 3, 0);
  AddBuiltinFunction("ini_key_exists", F_IniKeyExists, 2, 0);
  AddBuiltinFunction("ini_section_exists", F_IniSectionExists, 1, 0);
  AddBuiltinFunction("ini_key_delete", F_IniKeyDelete, 2, 0);
  AddBuiltinFunction("ini_section_delete", F_IniSectionDelete, 1, 0);
}
