#include "runtime/ScriptObjects/FunctionCallSeam.h"

#include "runtime/Code/CCode.h"
#include "runtime/Code/InterpreterSeam.h"
#include "runtime/ScriptObjects/GC.h"
#include "runtime/ScriptObjects/ScriptRef.h"

namespace {

// Built-ins and compiled code take their self as a CInstance pointer; a
// struct or other script object passes through it unchanged (CInstance
// derives from KVObjectBase alone, so both pointers share one address).
CInstance* AsSelf(KVObjectBase* object) { return reinterpret_cast<CInstance*>(object); }

void RunScriptFunction(KVObjectBase* self, ScriptValue& result, CScriptRef* function, int32_t argc,
                       ScriptValue* args) {
  CCode* code = function->code;
  if (code == nullptr) return;
  if (code->compiled != nullptr && code->compiled->function != nullptr) {
    code->compiled->function(AsSelf(self), AsSelf(self));
    return;
  }
  ExecuteVMCode(code, AsSelf(self), AsSelf(self), &result, nullptr, argc, args, nullptr);
}

}  // namespace

int CallScriptRef(KVObjectBase* self, ScriptValue& result, CScriptRef* function, int32_t argc,
                  ScriptValue* args) {
  if (function == nullptr) return STATUS_NORMAL;
  if (function->boundSelf.Kind() == KIND_OBJECT && function->boundSelf.object != nullptr) {
    self = function->boundSelf.object;
  }
  if (function->script != nullptr) {
    RunScriptFunction(self, result, function, argc, args);
  } else if (function->nativeFunction != nullptr) {
    GCOwnerScope owner(self);
    function->nativeFunction(result, AsSelf(self), AsSelf(self), argc, args);
  } else if (function->cppBuiltin != nullptr) {
    GCOwnerScope owner(self);
    if (argc > 0 && args != nullptr) {
      function->cppBuiltin(self, 1, args, function->cppBuiltinContext);
    } else {
      function->cppBuiltin(self, 0, &result, function->cppBuiltinContext);
    }
  }
  return STATUS_NORMAL;
}

int CallMethodValue(KVObjectBase* self, ScriptValue& result, const ScriptValue& value, int32_t argc,
                    ScriptValue* args) {
  if (value.Kind() != KIND_OBJECT || value.object == nullptr || value.object->objectKind != OBJECT_KIND_METHOD) {
    return STATUS_FAILED;
  }
  return CallScriptRef(self, result, static_cast<CScriptRef*>(value.object), argc, args);
}
