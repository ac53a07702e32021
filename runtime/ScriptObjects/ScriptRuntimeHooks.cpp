#include "runtime/ScriptObjects/ScriptRuntimeHooks.h"

#include <vector>

#include "runtime/Code/Arguments.h"
#include "runtime/Code/BuiltinFunctions.h"
#include "runtime/Code/CCode.h"
#include "runtime/Script/Script.h"
#include "runtime/ScriptObjects/ArrayObject.h"
#include "runtime/ScriptObjects/ErrorObjects.h"
#include "runtime/ScriptObjects/Exceptions.h"
#include "runtime/ScriptObjects/FunctionCalls.h"
#include "runtime/ScriptObjects/GC.h"
#include "runtime/ScriptObjects/KVObject.h"
#include "runtime/ScriptObjects/ObjectRuntime.h"
#include "runtime/ScriptObjects/ObjectRuntimeConversions.h"
#include "runtime/ScriptObjects/PropertyEnumerator.h"
#include "runtime/ScriptObjects/ScriptRef.h"
#include "runtime/ScriptObjects/StandardObjects.h"
#include "runtime/Support/Console.h"
#include "runtime/Support/Error.h"
#include "runtime/Variable/VariableAccess.h"

namespace {

constexpr int32_t kScriptReferenceBase = 100000;

// A for-in enumeration carried on the script's stack as a KIND_ITERATOR
// value. Its payload word is an index into this table, so that no pointer
// is narrowed into the 32-bit word.
struct ForInTable {
  std::vector<PropertyEnumerator*> entries;

  uint32_t Add(PropertyEnumerator* enumerator) {
    for (uint32_t i = 0; i < entries.size(); ++i) {
      if (entries[i] == nullptr) {
        entries[i] = enumerator;
        return i;
      }
    }
    entries.push_back(enumerator);
    return uint32_t(entries.size() - 1);
  }
  PropertyEnumerator* At(uint32_t index) const { return index < entries.size() ? entries[index] : nullptr; }
  void Remove(uint32_t index) {
    if (index >= entries.size()) return;
    delete entries[index];
    entries[index] = nullptr;
  }
};

// The objects of running for-in enumerations are roots of the collector:
// a literal enumerated in place may be held by nothing else.
void VisitForInObjects(GCRootVisit visit, void* context);
const GCRootProvider kForInRoots{"for-in enumerations", VisitForInObjects};

ForInTable& ForInEnumerations() {
  static ForInTable table;
  static const bool registered = (GC_RegisterRootProvider(&kForInRoots), true);
  (void)registered;
  return table;
}

void VisitForInObjects(GCRootVisit visit, void* context) {
  for (PropertyEnumerator* enumerator : ForInEnumerations().entries) {
    if (enumerator != nullptr && enumerator->Object() != nullptr) visit(enumerator->Object(), context);
  }
}

void PrintBuiltin(ScriptValue&, CInstance*, CInstance*, int32_t argc, ScriptValue* args) {
  if (argc > 0) DebugConsole->Output("%s", KVGS(args, 0));
}

void FailBuiltin(ScriptValue&, CInstance*, CInstance*, int32_t argc, ScriptValue* args) {
  ReportScriptError("%s", argc > 0 ? KVGS(args, 0) : "");
}

void DeleteBuiltin(ScriptValue& result, CInstance*, CInstance*, int32_t argc, ScriptValue* args) {
  if (argc > 0) {
    FreeValue(args[0]);
    args[0] = MakeUndefinedValue();
  }
  AssignValueUndefined(result);
}

void ScriptRefBuiltin(ScriptValue& result, CInstance*, CInstance*, int32_t argc, ScriptValue* args) {
  if (argc < 1) return;
  CScript* script = GetScript(KVGI32(args, 0) - kScriptReferenceBase);
  if (script == nullptr) return;
  ScriptValue value;
  CScriptRef* function = NewFunctionObject(value);
  function->script = script;
  function->code = script->GetCode();
  // Without a running interpreter frame there is no locals object to close
  // over: the scope stays empty.
  function->scope = MakeUnsetValue();
  function->AddReal("length", function->code != nullptr ? double(function->code->argumentCount) : 0.0, 0);
  function->construct = ConstructScriptFunction;
  ScriptValue prototypeValue;
  KVObjectBase* prototype = NewObjectOfClass(prototypeValue, "FunctionPrototype", ObjectPrototype);
  prototype->AddObject("constructor", function, PROP_CONFIGURABLE | PROP_WRITABLE);
  SetHiddenSlot(function, 0, prototypeValue, PROP_CONFIGURABLE | PROP_WRITABLE);
  FreeValue(result);
  result = value;
}

void ThisBuiltin(ScriptValue& result, CInstance* self, CInstance*, int32_t, ScriptValue*) {
  CopyValue(result, MakeObjectValue(SelfObject(self)));
}

void OtherBuiltin(ScriptValue& result, CInstance*, CInstance* other, int32_t, ScriptValue*) {
  CopyValue(result, MakeObjectValue(SelfObject(other)));
}

void NullBuiltin(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue*) {
  FreeValue(result);
  result = MakeUndefinedValue();
  result.kind = KIND_NULL;
}

void GlobalScopeBuiltin(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue*) {
  CopyValue(result, MakeObjectValue(GlobalScope));
}

// The enumeration of a for-in iterator value, or a report of a bad stack.
PropertyEnumerator* IteratorEnumeration(const ScriptValue& value) {
  if (value.Kind() != KIND_ITERATOR) {
    ReportScriptError("For-in loop stack inbalance - expecting the iterator to be on top of the stack at this point");
    return nullptr;
  }
  return ForInEnumerations().At(value.word);
}

}  // namespace

void TypeOfBuiltin(ScriptValue& result, CInstance*, CInstance*, int32_t argc, ScriptValue* args) {
  const ScriptValue value = ArgumentOrUndefined(argc, args, 0);
  const char* name = "[[unknown]]";
  switch (value.Kind()) {
    case KIND_REAL:
    case KIND_INT32:
    case KIND_INT64:
      name = "number";
      break;
    case KIND_STRING:
      name = "string";
      break;
    case KIND_UNDEFINED:
    case KIND_UNSET:
      name = "undefined";
      break;
    case KIND_OBJECT:
      name = value.object != nullptr && value.object->objectKind == OBJECT_KIND_METHOD ? "function" : "object";
      break;
    case KIND_NULL:
      name = "object";
      break;
    case KIND_BOOL:
      name = "boolean";
      break;
    default:
      break;
  }
  AssignValueString(result, name);
}

void NewBuiltin(ScriptValue& result, CInstance*, CInstance* other, int32_t argc, ScriptValue* args) {
  if (argc > 0 && args[0].Kind() == KIND_OBJECT) {
    KVObjectBase* object = args[0].object;
    if (object == nullptr || object->objectKind != OBJECT_KIND_METHOD) {
      JS_ThrowTypeError("Trying to construct something that isn't a function");
      return;
    }
    auto* function = static_cast<CScriptRef*>(object);
    if (function->construct == nullptr) {
      JS_ThrowTypeError("Trying to construct something that does not have a constructor");
      return;
    }
    GCOwnerScope owner(function);
    function->construct(result, function, other, argc - 1, args + 1);
    return;
  }
  if (argc > 0 && args[0].Kind() == KIND_UNSET) {
    JS_ThrowReferenceError("Trying to find a constructor which does not exist");
    return;
  }
  JS_ThrowTypeError("Trying to construct something which isn't an object");
}

void InstanceOfBuiltin(ScriptValue& result, CInstance*, CInstance*, int32_t argc, ScriptValue* args) {
  const ScriptValue right = ArgumentOrUndefined(argc, args, 0);
  const ScriptValue left = argc > 1 ? args[1] : MakeUnsetValue();
  if (left.Kind() == KIND_UNSET) {
    JS_ThrowReferenceError("lhs of instanceof does not exist");
    return;
  }
  if (right.Kind() == KIND_UNSET) {
    JS_ThrowReferenceError("rhs of instanceof does not exist");
    return;
  }
  AssignValueBool(result, false);
  if (right.Kind() != KIND_OBJECT) {
    JS_ThrowTypeError("Trying to look for instances of something which isn't an object");
    return;
  }
  if (right.object == nullptr) return;
  if (right.object->objectKind != OBJECT_KIND_METHOD) {
    JS_ThrowTypeError("Trying to find instances of something which isn't a function (2)");
    return;
  }
  auto* function = static_cast<CScriptRef*>(right.object);
  if (function->hasInstance == nullptr) {
    JS_ThrowTypeError("Trying to find instances of something which isn't a function (1)");
    return;
  }
  const int answer = function->hasInstance(function, left);
  if (answer == 2) {
    JS_ThrowTypeError("Left-hand side of instanceof is not an object");
    return;
  }
  AssignValueBool(result, answer == 1);
}

void NewTSLArrayBuiltin(ScriptValue& result, CInstance*, CInstance*, int32_t argc, ScriptValue* args) {
  AssignNewArray(result);
  GCOwnerScope owner(nullptr);
  for (int32_t i = 0; i < argc; ++i) {
    ScriptValue* element = GetArrayElementForWrite(result, i);
    if (element != nullptr) CopyValue(*element, args[i]);
  }
}

void NewArrayBuiltin(ScriptValue& result, CInstance*, CInstance*, int32_t argc, ScriptValue* args) {
  NewArrayObject(result, nullptr, nullptr, argc > 8 ? argc : 8);
  KVObjectBase* store = ElementStoreOf(result.object);
  GCOwnerScope owner(store);
  for (int32_t i = 0; i < argc; ++i) {
    CopyValue(store->slots[i], args[i]);
    store->slots[i].flags = PROP_ALL;
  }
  store->slotCount = argc;
}

void NewObjectBuiltin(ScriptValue& result, CInstance*, CInstance*, int32_t argc, ScriptValue* args) {
  ScriptValue value;
  SetValueNewObject(value);
  value.flags = 0;
  InitPlainObject(value);
  KVObjectBase* object = value.object;
  {
    GCOwnerScope owner(object);
    for (int32_t i = 0; i + 1 < argc; i += 2) {
      ScriptValue* member = object->MemberByName(KVGS(args, i));
      CopyValue(*member, args[i + 1]);
      member->flags = PROP_ALL;
    }
  }
  FreeValue(result);
  result = value;
}

void NewPropertyBuiltin(ScriptValue& result, CInstance*, CInstance*, int32_t argc, ScriptValue* args) {
  KVObjectBase* pair = AllocObject(2, KIND_UNSET, false);
  pair->objectKind = OBJECT_KIND_ACCESSOR_PAIR;
  GCOwnerScope owner(pair);
  for (int32_t slot = 0; slot < 2; ++slot) {
    // Argument 1 is the getter (slot 0), argument 0 the setter (slot 1).
    const ScriptValue half = ArgumentOrUndefined(argc, args, 1 - slot);
    if (half.Kind() != KIND_OBJECT) continue;
    ScriptValue* target = pair->GetSlot(slot);
    target->object = half.object;
    target->flags = 0;
    target->kind = KIND_ACCESSOR;
    WriteBarrier(pair, half.object);
  }
  FreeValue(result);
  result = MakeObjectValue(pair);
}

void ForInIteratorBuiltin(ScriptValue& result, CInstance*, CInstance*, int32_t argc, ScriptValue* args) {
  const ScriptValue value = ArgumentOrUndefined(argc, args, 0);
  if (value.Kind() == KIND_UNDEFINED || value.Kind() == KIND_NULL || value.Kind() == KIND_UNSET) {
    AssignValueUndefined(result);
    return;
  }
  ScriptValue object = MakeUndefinedValue();
  if (F_JS_ToObject(object, value) != STATUS_NORMAL) {
    JS_ThrowTypeError("Cannot convert argument of for-in loop to an object");
    return;
  }
  auto* enumerator = new PropertyEnumerator(object.object, PROP_ENUMERABLE);
  enumerator->walkPrototypes = true;
  FreeValue(result);
  result.int64 = 0;
  result.word = ForInEnumerations().Add(enumerator);
  result.flags = 0;
  result.kind = KIND_ITERATOR;
}

void ForInIteratorGetNextBuiltin(ScriptValue& result, CInstance*, CInstance*, int32_t argc, ScriptValue* args) {
  PropertyEnumerator* enumerator = IteratorEnumeration(ArgumentOrUndefined(argc, args, 0));
  ScriptValue name;
  if (enumerator != nullptr && enumerator->Next(name)) {
    FreeValue(result);
    result = name;
    return;
  }
  AssignValueUndefined(result);
}

void ForInIteratorDeleteBuiltin(ScriptValue&, CInstance*, CInstance*, int32_t argc, ScriptValue* args) {
  const ScriptValue value = ArgumentOrUndefined(argc, args, 0);
  if (value.Kind() == KIND_UNDEFINED) return;
  if (IteratorEnumeration(value) != nullptr) ForInEnumerations().Remove(value.word);
}

void RegisterScriptRuntimeHooks() {
  const struct {
    const char* name;
    BuiltinFunction handler;
    int argc;
  } hooks[] = {
      {"$PRINT", PrintBuiltin, 1},
      {"$FAIL", FailBuiltin, 1},
      {"$ERROR", FailBuiltin, 1},
      {"ERROR", FailBuiltin, 1},
      {"testFailed", FailBuiltin, 1},
      {"@@typeof@@", TypeOfBuiltin, 1},
      {"@@new@@", NewBuiltin, 1},
      {"@@delete@@", DeleteBuiltin, 1},
      {"@@try_hook@@", TryHookBuiltin, 2},
      {"@@try_unhook@@", TryUnhookBuiltin, 0},
      {"@@throw@@", ThrowBuiltin, 1},
      {"@@finish_catch@@", FinishCatchBuiltin, 0},
      {"@@finish_finally@@", FinishFinallyBuiltin, 0},
      {"@@script_ref@@", ScriptRefBuiltin, 0},
      {"@@instanceof@@", InstanceOfBuiltin, 2},
      {"@@This@@", ThisBuiltin, 0},
      {"@@Null@@", NullBuiltin, 0},
      {"@@Other@@", OtherBuiltin, 0},
      {"@@GlobalScope@@", GlobalScopeBuiltin, 0},
      {"@@NewTSLArray@@", NewTSLArrayBuiltin, 0},
      {"@@NewArray@@", NewArrayBuiltin, 0},
      {"@@NewObject@@", NewObjectBuiltin, 0},
      {"@@NewProperty@@", NewPropertyBuiltin, 0},
      {"@@ForInIterator@@", ForInIteratorBuiltin, 0},
      {"@@ForInIteratorGetNext@@", ForInIteratorGetNextBuiltin, 0},
      {"@@ForInIteratorDelete@@", ForInIteratorDeleteBuiltin, 0},
  };
  for (const auto& hook : hooks) AddBuiltinFunction(hook.name, hook.handler, hook.argc, 0);
}
