// Method values (function objects) and the creators of the script objects
// that compiled code, the interpreter and the object runtime make directly:
// structs, method values and the Locals object of one call.
#pragma once

#include <cstdint>

#include "runtime/Code/BuiltinFunctions.h"
#include "runtime/ScriptObjects/KVObject.h"

class CCode;
class CInstance;
class CScriptRef;
struct CScript;

// instanceof hook: 1 when the value's prototype chain holds the function's
// prototype object, 0 when not, 2 when the function has no prototype object.
using HasInstanceHook = int (*)(CScriptRef* function, const ScriptValue& value);
// new hook: makes the constructed object in `result`.
using ConstructHook = void (*)(ScriptValue& result, CScriptRef* function, CInstance* other, int32_t argc,
                               ScriptValue* args);
// A native routine of the runtime's own behind a function object (accessor
// halves over built-in variables and the like). A getter gets argc 0 and
// writes its result to values[0]; a setter gets argc 1 and reads values[0].
// `context` is the number given when the function object was made.
using CppBuiltinRoutine = void (*)(KVObjectBase* self, int32_t argc, ScriptValue* values, int32_t context);

class CScriptRef : public KVObjectBase {
 public:
  // Registers itself in the ObjectTable (a method value never comes from the
  // object pool).
  CScriptRef(int32_t slotCount, uint32_t defaultKind);
  // Members are released by the KVObjectBase part; scope and boundSelf hold
  // objects, which belong to the collector, and are not released.
  ~CScriptRef() override;

  CScript* script = nullptr;               // script to run, null for a native function
  BuiltinFunction nativeFunction = nullptr;
  ScriptValue scope;                       // scope object the function was made in, or KIND_UNSET
  ScriptValue boundSelf;                   // self of every call when it holds an object
  CCode* code = nullptr;                   // the code of `script`
  HasInstanceHook hasInstance = nullptr;
  ConstructHook construct = nullptr;
  // Kept in typed fields so that no member a script can overwrite is ever
  // called as code.
  CppBuiltinRoutine cppBuiltin = nullptr;
  int32_t cppBuiltinContext = 0;
};

// value = a new plain object from the object pool (sized for the game's
// variable count, no slot array). Nothing is released and the flags word is
// left as it was: callers pass a value that holds nothing.
void SetValueNewObject(ScriptValue& value);
// value = a new method value; same rules.
void SetValueNewScriptRef(ScriptValue& value);
// A Locals object for one call: from the object pool, class "Locals", no
// slot array, no outer scope.
KVObjectBase* CreateLocalsObject(int32_t slotCount);

// The slot count of objects that compiled code makes: the game's variable
// count (member-name ids included), at least 1.
int32_t ScriptObjectSlotCount();
