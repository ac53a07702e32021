// Scripts: the named functions of the game. The script table is read from
// the "SCPT" chunk; script i is bound to its code (compiled entry N of the
// script table, or code entry N of the byte code); the prepare step binds
// every script and runs the game's global scripts; ExecuteScriptByIndex is
// how the runtime calls a script by number.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/Run/GameData.h"

class CCode;
class CInstance;
struct ScriptTableEntry;
struct ScriptValue;

class CScript {
 public:
  // `name` is borrowed (it lies in the game data image).
  explicit CScript(const char* name);
  virtual ~CScript();
  CScript(const CScript&) = delete;
  CScript& operator=(const CScript&) = delete;

  // Binds the script to its code: the compiled entry of its code index, or
  // in byte-code mode a code record. False only when byte-code mode has no
  // code table.
  bool Prepare();
  CCode* GetCode() const { return code; }
  // The script's stored source text, unscrambled and cached; "" when the
  // script has none.
  const char* GetText();

  const char* name;
  std::string storedText;  // source of a data file without code, else empty
  bool hasStoredText = false;
  CCode* code = nullptr;                       // byte-code mode
  const ScriptTableEntry* compiled = nullptr;  // compiled mode
  int32_t codeIndex = -1;
  int32_t flags = 0;

 private:
  std::string textCache_;
  bool textCached_ = false;
};

// Destroys every script and empties the table (start of the full pass);
// Script_Free does the same at shut-down.
void Script_Init();
void Script_Free();
// Reads the "SCPT" chunk: a u32 count and that many record offsets (0 an
// empty slot), each record {u32 name offset, u32 code index} (without code
// in the file and not compiled: the offset of the source text). False, after
// saying why, when a record or name lies outside the file.
bool Script_LoadChunk(const Chunk& chunk, const DataView& image);

CScript* GetScript(int index);  // null outside the table or for an empty slot
bool ScriptExists(int index);
const char* GetScriptName(int index);  // "<undefined>" when there is none
int GetScriptCount();
int FindScriptByName(const char* name);  // the highest index with the name, -1 when none
// For a function defined inside another script's byte code: the last script
// whose code is top-level and shares that byte code; null when none.
CScript* FindScriptContaining(const char* name);

// The "Script_Prepare()" step: binds every script, runs the global scripts
// in order, then (object runtime) the top-level byte code of every script.
// False after the fatal "COMPILATION ERROR in Script: %s\n%s".
//
// Global scripts run with no instance as self and other: the global object
// is a script object, not an instance, and compiled global scripts reach
// the globals through the global accessors.
bool Script_Prepare();

// Runs script `index` with the arguments; `result` receives the script's
// value (may be null). The arguments are released and left undefined
// afterwards, whatever the script did with them. False for an index
// outside the table, an empty slot, or a byte-code run that failed (its
// error is then the last error text, "In script %s:\n%s").
bool ExecuteScriptByIndex(int index, CInstance* self, CInstance* other, int argc, ScriptValue* args,
                          ScriptValue* result);

// Test hook: a table of scripts with these names and no code (empty names
// give empty slots).
void Script_SetNamesForTesting(const std::vector<std::string>& names);
