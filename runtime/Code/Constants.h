// Named constants: the script language's built-in constants (`true`, `c_red`,
// `vk_enter`, ...) registered at start-up, and the constants that the game
// data file declares. Compiled code has its constants folded in; this table
// serves name lookups at run time (asset_get_index, the virtual-key ini
// loader, the debugger link).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct ScriptValue;

// Entry i is names[i] with values[i]; newer entries have larger indices and
// hide older entries of the same name.
struct ConstantTable {
  char** names;         // memory-manager copies
  ScriptValue* values;  // owned by the table
  int32_t count;
};
extern ConstantTable Constants;

// Appends a copy of the value under a copy of the name.
void AddConstant(const char* name, const ScriptValue& value);
void AddRealConstant(const char* name, double number);

// Not empty, first character an ASCII letter or '_', the rest ASCII letters,
// digits or '_'.
bool IsValidConstantName(const char* text);
// Defines one declared constant: the name is the text without surrounding
// bytes <= 32, the value the number 0. An invalid name shows the message box
// "Constant name %s  is not valid." and answers false.
bool DefineConstantFromText(const char* text);

// One constant declaration of the game data file's options chunk.
struct ConstantDeclaration {
  std::string name;
  std::string valueText;  // kept, not evaluated
};
// The options loader hands over the declarations in file order.
void SetConstantDeclarations(std::vector<ConstantDeclaration> declarations);
// The prepare step: defines every handed-over declaration in order; stops
// and answers false at the first that fails.
bool Code_Constant_Prepare();

// Case-insensitive (ASCII) search from the newest entry; null when none.
ScriptValue* FindConstant(const char* name);
// asset_get_index: the index of the first resource kind that has the name
// (sprites, sounds, objects, audio, backgrounds, paths, fonts, time lines,
// scripts, rooms, shaders), else a copy of the newest constant with exactly
// that name (case-sensitive), else the real -1.
void FindResourceIndexByName(const char* name, ScriptValue& result);

// Registers the built-in constants, then the platform module's own.
void RegisterConstants();
// Frees every name and value and both arrays; count becomes 0.
void FreeConstants();
