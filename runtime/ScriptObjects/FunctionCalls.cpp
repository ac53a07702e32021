#include "runtime/ScriptObjects/FunctionCalls.h"

#include <cstring>

#include "runtime/Code/CCode.h"
#include "runtime/Code/InterpreterSeam.h"
#include "runtime/Debug/ProfilerSeam.h"
#include "runtime/Platform/MemoryManager.h"
#include "runtime/ScriptObjects/Exceptions.h"
#include "runtime/ScriptObjects/GC.h"
#include "runtime/ScriptObjects/KVObject.h"
#include "runtime/ScriptObjects/ObjectRuntime.h"
#include "runtime/ScriptObjects/ScriptRef.h"

namespace {

// Built-ins and compiled code take their self as a CInstance pointer; a
// struct or other script object passes through it unchanged (CInstance
// derives from KVObjectBase alone, so both pointers share one address).
CInstance* AsSelf(KVObjectBase* object) { return reinterpret_cast<CInstance*>(object); }

int32_t DeclaredLength(CScriptRef* function) {
  ScriptValue length;
  GetProperty(function, length, "length");
  if (length.Kind() != KIND_REAL || !(length.real > 0.0) || length.real > 65535.0) return 0;
  return int32_t(length.real);
}

void RunScriptFunction(KVObjectBase* self, ScriptValue& result, CScriptRef* function, int32_t argc,
                       ScriptValue* args) {
  CCode* code = function->code;
  if (code == nullptr) return;
  if (code->compiled != nullptr && code->compiled->function != nullptr) {
    code->compiled->function(AsSelf(self), AsSelf(self));
    return;
  }
  KVObjectBase* locals = CreateLocalsObject(ScriptObjectSlotCount());
  if (function->scope.Kind() == KIND_OBJECT && function->scope.object != nullptr) {
    locals->scopeLink = function->scope.object;
    WriteBarrier(locals, function->scope.object);
  }
  // Missing declared arguments read as undefined: the caller's values are
  // lent bit for bit into a padded array, which is freed unreleased.
  int32_t count = argc;
  ScriptValue* padded = nullptr;
  const int32_t declared = DeclaredLength(function);
  if (declared > argc) {
    count = declared;
    padded = static_cast<ScriptValue*>(MEM_ALLOC(uint32_t(sizeof(ScriptValue)) * uint32_t(count), true));
    for (int32_t i = 0; i < count; ++i) padded[i] = i < argc ? args[i] : MakeUndefinedValue();
    args = padded;
  }
  ScriptValue arguments = MakeUndefinedValue();
  if (code->argumentFlags & CODE_ARGS_BUILD_ARGUMENTS_OBJECT) CreateArgumentsObject(arguments, function, count, args, 0);
  const bool profiled = ProfilerActive();
  if (profiled) Profiler_Push(PROFILE_SCRIPT_CODE, code->index);
  ExecuteVMCode(code, AsSelf(self), AsSelf(self), &result, locals, count, args,
                arguments.Kind() == KIND_OBJECT ? arguments.object : nullptr);
  if (profiled) Profiler_Pop();
  if (padded != nullptr) MEM_FREE(padded);
  if ((code->argumentFlags & (CODE_ARGS_BUILD_ARGUMENTS_OBJECT | CODE_ARGS_KEEP_LOCALS)) == 0) {
    RemoveFromAllRememberedSets(locals);
    DisposeObject(locals, true);
  }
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
  return ExceptionPending ? STATUS_EXCEPTION : STATUS_NORMAL;
}

int CallMethodValue(KVObjectBase* self, ScriptValue& result, const ScriptValue& value, int32_t argc,
                    ScriptValue* args) {
  if (value.Kind() != KIND_OBJECT || value.object == nullptr || value.object->objectKind != OBJECT_KIND_METHOD) {
    return STATUS_FAILED;
  }
  return CallScriptRef(self, result, static_cast<CScriptRef*>(value.object), argc, args);
}

void ConstructScriptFunction(ScriptValue& result, CScriptRef* function, CInstance*, int32_t argc, ScriptValue* args) {
  FreeValue(result);
  SetValueNewObject(result);
  result.flags = 0;
  InitPlainObject(result);
  KVObjectBase* object = result.object;
  if (function == nullptr) return;
  const ScriptValue* hidden = function->FindSlot(0);
  object->prototype = (hidden != nullptr && hidden->Kind() == KIND_OBJECT) ? hidden->object : nullptr;
  WriteBarrier(object, object->prototype);
  if (function->script == nullptr) return;
  ScriptValue scratch = MakeUndefinedValue();
  CallScriptRef(object, scratch, function, argc, args);
  FreeValue(scratch);
}

// ---------------------------------------------------------------------------
// Arguments objects

bool IsElementName(const char* name, int64_t* index) {
  if (name == nullptr || name[0] == '\0') return false;
  int64_t value = 0;
  for (const char* c = name; *c != '\0'; ++c) {
    if (*c < '0' || *c > '9') return false;
    value = value * 10 + (*c - '0');
    if (value > INT32_MAX) value = INT32_MAX;
  }
  *index = value;
  return true;
}

KVObjectBase* ElementStoreOf(KVObjectBase* object) {
  if (object == nullptr) return nullptr;
  const ScriptValue* hidden = object->FindSlot(1);
  if (hidden == nullptr || hidden->Kind() != KIND_OBJECT) return nullptr;
  return hidden->object;
}

void CreateArgumentsObject(ScriptValue& out, CScriptRef* function, int32_t argc, ScriptValue* args, int noCallee) {
  FreeValue(out);
  SetValueNewObject(out);
  out.flags = 0;
  InitPlainObject(out);
  KVObjectBase* object = out.object;
  object->getOwnProperty = ArgumentsGetOwnProperty;
  object->className = "Arguments";
  object->AddInt("length", argc, PROP_ENUMERABLE | PROP_CONFIGURABLE);
  const int32_t declared = function != nullptr ? DeclaredLength(function) : 0;
  KVObjectBase* store = AllocObject(declared > argc ? declared : argc, KIND_UNDEFINED, false);
  {
    GCOwnerScope owner(object);
    ScriptValue* hidden = object->GetSlot(1);
    *hidden = MakeObjectValue(store);
    WriteBarrier(object, store);
  }
  for (int32_t i = argc - 1; i >= 0; --i) {
    GCOwnerScope owner(store);
    ScriptValue* element = store->GetSlot(i);
    FreeValue(*element);
    CopyConstructValue(element, args[i]);
    element->flags = PROP_ALL;
  }
  if (noCallee == 0 && function != nullptr) {
    ScriptValue callee = MakeObjectValue(function);
    callee.flags = PROP_CONFIGURABLE | PROP_WRITABLE;
    DefineOwnProperty(object, "callee", callee, false);
  }
}

void ArgumentsGetOwnProperty(KVObjectBase* object, ScriptValue& out, const char* name) {
  GCOwnerScope owner(nullptr);
  int64_t index = 0;
  if (IsElementName(name, &index)) {
    KVObjectBase* store = ElementStoreOf(object);
    if (store != nullptr && index < store->slotCount) {
      // A borrowed answer, as every property read gives.
      const ScriptValue* element = store->FindSlot(int32_t(index));
      out = element != nullptr ? *element : MakeUndefinedValue();
      return;
    }
    DefaultGetOwnProperty(object, out, name);
    return;
  }
  DefaultGetOwnProperty(object, out, name);
}

void ArgumentsPutElement(KVObjectBase* object, const ScriptValue& value, const char* name) {
  int64_t index = 0;
  KVObjectBase* store = ElementStoreOf(object);
  if (store != nullptr && IsElementName(name, &index)) {
    GCOwnerScope objectOwner(object);
    GCOwnerScope storeOwner(store);
    ScriptValue* element = store->GetSlot(int32_t(index));
    FreeValue(*element);
    CopyConstructValue(element, value);
    element->flags = value.flags;
    return;
  }
  DefineOwnProperty(object, name, value, false);
}
