// The names behind variable numbers: which name has which slot, for the
// variables of the game data file, for the compiled game's own names, for the
// members that scripts add at run time, and for the locals of each script.
// Names become ids when code is loaded; ids become names again for messages,
// the debugger and the byte-code trace.
//
// Data files of byte-code version 15 and later keep names per scope (the
// global-name and instance-name lists, the member-name map and the local-name
// tables); older ones number every non-built-in name in one flat list.
#pragma once

#include <cstdint>

class KVObjectBase;

// Scope codes of the variable chunk, the interpreter and VariableName. A value
// of 100,000 or more (an instance id) counts as an instance scope too.
enum : int32_t {
  SCOPE_SELF = -1,
  SCOPE_GLOBAL = -5,
  SCOPE_BUILTIN = -6,
  SCOPE_LOCAL = -7,
  SCOPE_INSTANCE_ALT = -9,
  SCOPE_INSTANCE_OTHER = -11,
  SCOPE_LOCAL_ALT = -12,
};

// Scope types of FindVariableIdForScope.
enum : int32_t {
  SCOPE_TYPE_GLOBAL = 0,
  SCOPE_TYPE_INSTANCE = 1,
  SCOPE_TYPE_LOCAL = 2,
  SCOPE_TYPE_ANY = 3,
};

// The index at which "arguments" is registered as an instance variable while
// the object runtime is on: beyond the instance list, so only the member-name
// map receives it.
constexpr int32_t ARGUMENTS_VARIABLE_INDEX = 10000000;

// Empties the global-name and instance-name lists (names freed) and sizes them
// to the two counts, which become the global and instance counts; replaces the
// member-name map by a new, empty one. The local count is not used.
void InitVariableNameTables(int32_t globalCount, int32_t instanceCount, int32_t localCount);

// Registers or resolves one name of the variable chunk:
//   SCOPE_BUILTIN  resolves only: global position, member slot or built-in index;
//   SCOPE_GLOBAL   names global slot `index` (below the global count);
//   SCOPE_SELF     names instance slot `index` (member-name map; instance list
//                  too when index lies inside it);
//   other scopes   store nothing.
// Answers the VariableId, or -1 when the name cannot be resolved or the index
// lies outside its table.
int32_t FindVariableIdOfKind(const char* name, int32_t scope, int32_t index);

// The built-in index of the name, else 100,000 + its position in the flat
// list, appending the name when it is new. Never fails (-1 for a null name).
int32_t FindVariableIdByName(const char* name);

// The debugger's resolution of a watched name: a built-in index, else the
// member, global or local (of the running byte code) id that the scope type
// allows; -1 when none.
int32_t FindVariableIdForScope(const char* name, int32_t scopeType);

// The member slot of `name` in script objects, added when new. All objects
// share one numbering; the global object keeps its own while the object
// runtime is off. -1 for a null name.
int32_t FindSlotOfMember(KVObjectBase* object, const char* name);
// The same without adding: -1 when the name has no slot.
int32_t FindSlotOfMemberNoAdd(KVObjectBase* object, const char* name);
// The slot of the name in the member-name map, or -1.
int32_t FindMemberSlot(const char* name);

// The name of variable `id` for messages: a built-in's name, or the name the
// scope's table gives ("<unknown variable>" when it has none). `codeName`
// selects the local-name table for local scopes.
const char* VariableName(const char* codeName, int32_t scope, int32_t id);

// Builds the local-name tables from the code-locals part of the "FUNC" chunk:
// u32 record count, then per record {u32 local count n, u32 code-name offset}
// followed by n pairs {u32 index, u32 local-name offset}. Offsets are relative
// to the game data image and name zero-terminated texts inside it. Answers
// false, keeping no table, when the part or a name lies outside its bounds.
bool LoadLocalVariableNames(const uint8_t* data, uint32_t size, const uint8_t* image,
                            uint32_t imageSize);

// Bytes of operand that follow an instruction of the operand type (low four
// bits of the type byte): 8 for types 0 and 3, 4 for 1, 2, 4, 5, 6, else 0.
int32_t VMOperandSize(uint8_t typeByte);

// The numbers of global and instance variables of the game.
int32_t GlobalVariableCount();
int32_t InstanceVariableCount();

// Shut-down step; the tables stay for the whole run.
void VariableNames_Shutdown();
// Frees every table (all lists, the member-name map, the flat list and the
// local-name tables): a relaunch that loads other game data, and tests.
void ClearVariableNameTables();

// Read access for diagnostics and tests.
int32_t GlobalNameCount();    // used entries of the global-name list
int32_t InstanceNameCount();  // used entries of the instance-name list
int32_t FlatNameCount();
const char* GlobalNameAt(int32_t position);    // null when none
const char* InstanceNameAt(int32_t position);  // null when none
