// The built-in variable registry and the access to a variable of one instance
// by id.
//
// Every variable that script code can name has a VariableId:
//   0 .. 9,999     a built-in variable (x, speed, room ...): its index in the
//                  registry, a getter and an optional setter;
//   100,000 + s    slot s of an instance, global or local variable.
// Ids from 10,000 to 99,999 name nothing. Built-in names are resolved to
// indices once when the game is loaded; at run time compiled code passes the
// index, and an access is one indirect call through the record.
#pragma once

#include <cstdint>

#include "runtime/Variable/NameHashMap.h"

class CInstance;
struct ScriptValue;

constexpr int32_t MAX_BUILTIN_VARIABLES = 500;
constexpr int32_t BUILTIN_VARIABLE_ID_LIMIT = 10000;  // built-in ids lie below it
constexpr int32_t VARIABLE_SLOT_ID_BASE = 100000;     // id of slot 0

inline bool IsBuiltinVariableId(int32_t id) { return id >= 0 && id < BUILTIN_VARIABLE_ID_LIMIT; }
inline bool IsSlotVariableId(int32_t id) { return id >= VARIABLE_SLOT_ID_BASE; }

// Reads the variable of `instance` (global variables ignore it); arrayIndex is
// ARRAY_INDEX_NONE or row * 32,000 + column.
using BuiltinVariableGetter = bool (*)(CInstance* instance, int32_t arrayIndex, ScriptValue* result);
using BuiltinVariableSetter = bool (*)(CInstance* instance, int32_t arrayIndex, ScriptValue* value);

struct BuiltinVariableRecord {
  char* name;  // the registry's own copy
  BuiltinVariableGetter getter;
  BuiltinVariableSetter setter;  // null for a read-only variable
  uint8_t hasSetter;
};

// The count when the global family began to register: indices below it are
// per-instance variables, from it on global ones.
extern int32_t FirstGlobalBuiltinVariable;

// Empties the registry and registers the built-in families: the per-instance
// variables, then the global ones. Called once by the runtime's first
// initialisation.
void InitBuiltinVariables();
// Empties the registry and its name map without registering any family
// (tests of the registry itself start from here).
void ResetBuiltinVariableRegistry();
// Frees every record's name, empties the registry and frees the global-flag
// table of the global variables. Shut-down.
void FreeBuiltinVariables();

// Appends a variable. The name map keys on the caller's text, which must
// outlive the registry (the registration lists pass literals). The 501st
// registration is refused with "INTERNAL ERROR: Adding too many variables".
void AddBuiltinVariable(const char* name, BuiltinVariableGetter getter, BuiltinVariableSetter setter);
// The index of the built-in variable with exactly that name, or -1.
int32_t FindBuiltinVariable(const char* name);
// The record's name; "<unknown built-in variable>" outside the registry.
const char* BuiltinVariableName(int32_t index);
int32_t BuiltinVariableCount();
// The record of a registered index, or null.
const BuiltinVariableRecord* GetBuiltinVariableRecord(int32_t index);

// Access by id to a variable of one instance: compiled code calls these for
// every read or write of a variable of self or other.
// Get: a built-in's getter, or a copy of the instance's slot; false (result
// KIND_UNSET) when the id names nothing or the instance has no such slot.
bool GetVariableBySlot(CInstance* instance, int32_t id, int32_t arrayIndex, ScriptValue* result);
// Set: a built-in's setter (a read-only built-in answers false and changes
// nothing), or a write into the instance's slot (created when absent). An
// instance without slots answers true and changes nothing.
bool SetVariableBySlot(CInstance* instance, int32_t id, int32_t arrayIndex, ScriptValue* value);

// Direct-call forms of hot built-ins that compiled code calls without the
// built-in call routine.
inline int32_t PackColourRGB(int32_t red, int32_t green, int32_t blue) {
  // Unsigned arithmetic: the components are not masked, and out-of-range
  // ones must wrap rather than overflow.
  return static_cast<int32_t>(uint32_t(red) + uint32_t(green) * 256u + uint32_t(blue) * 65536u);
}
// Binds the surface to render-target slot 0 and answers the result.
bool SurfaceSetTargetDirect(int32_t surface);
// Sets the window caption to the UTF-8 text.
void WindowSetCaptionDirect(const char* text);
