// Variable access by target and the global variables.
//
// Script code reads and writes variables of other instances through a
// *target*: -3 for all instances of the room, an instance id (100,000 and
// above) or an object index (0 to 99,999, the object with its descendants).
// Objects also reach instances that changed into them, or were re-activated,
// during the current step phase, before the deferred lists put them on the
// object's lists. An instance is live when it is neither destroyed nor
// deactivated.
//
// The global variables live in the global object, head of the global scope
// chain, made once the game data is processed.
#pragma once

#include <cstdint>

class CInstance;
class IBuffer;
class KVObjectBase;
struct ScriptValue;

// Targets of the access and with routines.
enum : int32_t {
  TARGET_SELF = -1,
  TARGET_OTHER = -2,
  TARGET_ALL = -3,
  TARGET_NOONE = -4,
  TARGET_GLOBAL = -5,
  TARGET_BUILTIN = -6,
  TARGET_LOCAL = -7,
};
// Targets from here on are instance ids; below it object indices.
constexpr int32_t TARGET_INSTANCE_ID_BASE = 100000;

// Set by the target reads when no instance was found, for callers that
// report the failure; cleared on entry of each target read.
extern bool VariableNotFound;

// ---------------------------------------------------------------------------
// Access by target

// Reads variable `id` of the first instance the target selects (a destroyed
// instance is never read; a deactivated one only through its id).
bool GetVariableOfTarget(int32_t target, int32_t id, int32_t arrayIndex, ScriptValue* result);
// Writes variable `id` of every instance the target selects and answers the
// last write's result. No instance: a fatal script error naming the target,
// and false.
bool SetVariableOfTarget(int32_t target, int32_t id, int32_t arrayIndex, ScriptValue* value);
// The object name of the instance the target selects, for messages;
// "<unknown_object>" when there is none.
const char* ObjectNameOfTarget(int32_t target);
// Compiled code's access to an instance variable of another target by raw
// slot number. The read copies from the first selected instance (false and
// the result untouched when none); the write stores into every selected one.
bool GetInstanceSlot(int32_t target, int32_t slot, int32_t arrayIndex, ScriptValue* result);
bool SetInstanceSlot(int32_t target, int32_t slot, int32_t arrayIndex, ScriptValue* value);

// The name of the object with that index; "<undefined>" when there is none.
const char* GameObjectName(int32_t index);

// ---------------------------------------------------------------------------
// The global object

// The global object, head of the global scope chain; null until made.
extern KVObjectBase* GlobalScope;

// Makes the global object for `slotCount` global variables (the game's
// variable count or more) and points GlobalScope at it; it sits in the
// collector's oldest generation and is remembered there, since it holds
// every global variable for the whole run.
KVObjectBase* CreateGlobalObject(int32_t slotCount);

// Global variable `id` (100,000 + slot). A never-set variable whose name is a
// function's reads as a method value for that function; otherwise a
// never-set variable reads as KIND_UNSET. False only when there is no global
// object.
bool GetGlobalVariable(int32_t id, int32_t arrayIndex, ScriptValue* result);
// Writes with the global object as the collector's owner; a slot keeps its
// attribute flags, a new one gets enumerable, configurable and writable.
void SetGlobalVariable(int32_t id, int32_t arrayIndex, ScriptValue* value);

// The interpreter's access through the global scope chain (GlobalScope and
// the objects its scopeLink names): accessor pairs run their getter and
// setter; delete honours the configurable attribute.
bool GetGlobalScopeVariable(int32_t id, int32_t arrayIndex, ScriptValue* result);
void SetGlobalScopeVariable(int32_t id, int32_t arrayIndex, ScriptValue* value);
bool DeleteGlobalScopeVariable(int32_t id, int32_t arrayIndex);

// ---------------------------------------------------------------------------
// Per-variable "global" flags of the interpreter

// 10,000 zero flags (game start).
void InitGlobalVarTable();
// The flag of slot id - 100,000; false outside the table.
bool IsGlobalVarName(int32_t id);
// Frees the table (count 0); shut-down.
void FreeGlobalVarFlags();
int32_t GlobalVarFlagCount();

// ---------------------------------------------------------------------------
// The global section of a saved game

// Writes the game's global slots and the global flags.
void WriteGlobalsToSave(IBuffer& buffer);
// Reads a section written by WriteGlobalsToSave. A section saved with another
// global count raises the fatal "Save game format has changed" and is still
// read with the game's own count. The whole section is read and checked
// before anything changes: a damaged one (cut short, a count beyond the
// bytes left, a malformed value) is refused with false and leaves the
// globals and flags as they were.
bool ReadGlobalsFromSave(IBuffer& buffer);

// A global section read and checked but not applied yet: a game load reads
// the whole save before it replaces anything.
struct LoadedGlobalsRecord;
class PendingGlobals {
 public:
  PendingGlobals();
  ~PendingGlobals();
  PendingGlobals(const PendingGlobals&) = delete;
  PendingGlobals& operator=(const PendingGlobals&) = delete;
  // As ReadGlobalsFromSave, without changing the globals.
  bool Read(IBuffer& buffer);
  // Stores what Read read (nothing after a failed or missing Read).
  void Apply();

 private:
  LoadedGlobalsRecord* loaded_;
};
