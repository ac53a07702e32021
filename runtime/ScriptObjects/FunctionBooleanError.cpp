// The Function, Boolean and error prototypes and their constructors.
#include <cstdio>
#include <cstring>

#include "runtime/Base/ValueCompare.h"
#include "runtime/Code/CCode.h"
#include "runtime/Platform/MemoryManager.h"
#include "runtime/ScriptObjects/ArrayObject.h"
#include "runtime/ScriptObjects/ErrorObjects.h"
#include "runtime/ScriptObjects/FunctionCalls.h"
#include "runtime/ScriptObjects/GC.h"
#include "runtime/ScriptObjects/KVObject.h"
#include "runtime/ScriptObjects/ObjectRuntime.h"
#include "runtime/ScriptObjects/ObjectRuntimeConversions.h"
#include "runtime/ScriptObjects/StandardObjects.h"
#include "runtime/Variable/VariableAccess.h"

KVObjectBase* BooleanPrototype = nullptr;
KVObjectBase* ErrorPrototype = nullptr;
KVObjectBase* EvalErrorPrototype = nullptr;
KVObjectBase* RangeErrorPrototype = nullptr;
KVObjectBase* ReferenceErrorPrototype = nullptr;
KVObjectBase* SyntaxErrorPrototype = nullptr;
KVObjectBase* TypeErrorPrototype = nullptr;
KVObjectBase* URIErrorPrototype = nullptr;

namespace {

constexpr uint32_t kMethodFlags = PROP_CONFIGURABLE | PROP_WRITABLE;

// ---------------------------------------------------------------------------
// Function

void FunctionPrototypeCall(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue*) {
  AssignValueUndefined(result);
}

void EmptyNativeFunction(ScriptValue&, CInstance*, CInstance*, int32_t, ScriptValue*) {}

CScriptRef* SelfFunction(CInstance* self) {
  KVObjectBase* object = SelfObject(self);
  if (object == nullptr || object->objectKind != OBJECT_KIND_METHOD) return nullptr;
  return static_cast<CScriptRef*>(object);
}

void FunctionToString(ScriptValue& result, CInstance* self, CInstance*, int32_t, ScriptValue*) {
  if (!SelfHasClass(self, "Function")) {
    JS_ThrowTypeError("NoMessage");
    return;
  }
  CScriptRef* function = SelfFunction(self);
  char text[1024];
  if (function != nullptr && function->script != nullptr && function->code != nullptr) {
    std::snprintf(text, sizeof text, "function %s() {}", function->code->name);
  } else {
    std::snprintf(text, sizeof text, "function %p() {}",
                  function != nullptr ? reinterpret_cast<void*>(function->nativeFunction) : nullptr);
  }
  AssignValueString(result, text);
}

// The this value of apply, call and bind: objects as they are, primitives
// wrapped, undefined, null and other kinds the global object.
KVObjectBase* ThisValueOf(int32_t argc, ScriptValue* args) {
  const ScriptValue value = ArgumentOrUndefined(argc, args, 0);
  if (value.Kind() == KIND_OBJECT) return value.object;
  ScriptValue wrapped = MakeUndefinedValue();
  if (IsPrimitiveValue(value) && F_JS_ToObject(wrapped, value) == STATUS_NORMAL) return wrapped.object;
  return GlobalScope;
}

void FunctionApply(ScriptValue& result, CInstance* self, CInstance*, int32_t argc, ScriptValue* args) {
  CScriptRef* function = SelfFunction(self);
  if (function == nullptr) {
    JS_ThrowTypeError("Using Function.prototype.apply on a non-callable object");
    return;
  }
  KVObjectBase* thisObject = ThisValueOf(argc, args);
  const ScriptValue list = ArgumentOrUndefined(argc, args, 1);
  if (list.Kind() == KIND_UNDEFINED || list.Kind() == KIND_NULL) {
    CallScriptRef(thisObject, result, function, 0, nullptr);
    return;
  }
  if (list.Kind() != KIND_OBJECT || list.object == nullptr) {
    JS_ThrowTypeError("Second argument to Function.prototype.apply is not an object");
    return;
  }
  ScriptValue length = MakeUndefinedValue();
  GetPropertyValueCopy(list.object, length, "length");
  double count = 0.0;
  if (ValueIsNumber(length)) count = length.Kind() == KIND_REAL || length.Kind() == KIND_BOOL ? length.real : 0.0;
  FreeValue(length);
  // The count comes from script data: bounded so that a huge or negative
  // "length" cannot ask for an absurd block.
  if (!(count > 0.0)) count = 0.0;
  if (count > kMaxArrayObjectLength) {
    JS_ThrowRangeError("NoMessage");
    return;
  }
  const int32_t n = int32_t(count);
  auto* values = static_cast<ScriptValue*>(MEM_ALLOC(uint32_t(sizeof(ScriptValue)) * uint32_t(n > 0 ? n : 1), true));
  for (int32_t i = 0; i < n; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "%d", i);
    values[i] = MakeUndefinedValue();
    GetPropertyValueCopy(list.object, values[i], name);
  }
  CallScriptRef(thisObject, result, function, n, values);
  for (int32_t i = 0; i < n; ++i) FreeValue(values[i]);
  MEM_FREE(values);
}

void FunctionCall(ScriptValue& result, CInstance* self, CInstance*, int32_t argc, ScriptValue* args) {
  CScriptRef* function = SelfFunction(self);
  if (function == nullptr) {
    JS_ThrowTypeError("Using Function.prototype.call on a non-callable object");
    return;
  }
  KVObjectBase* thisObject = ThisValueOf(argc, args);
  CallScriptRef(thisObject, result, function, argc > 1 ? argc - 1 : 0, argc > 1 ? args + 1 : nullptr);
}

void ThrowNoMessage(ScriptValue&, CInstance*, CInstance*, int32_t, ScriptValue*) { JS_ThrowTypeError("NoMessage"); }

void FunctionBind(ScriptValue& result, CInstance* self, CInstance*, int32_t argc, ScriptValue* args) {
  CScriptRef* source = SelfFunction(self);
  if (source == nullptr) {
    JS_ThrowTypeError("Using Function.prototype.bind on a non-callable object");
    return;
  }
  ScriptValue value;
  SetValueNewScriptRef(value);
  value.flags = 0;
  auto* bound = static_cast<CScriptRef*>(value.object);
  bound->prototype = source->prototype;
  WriteBarrier(bound, source->prototype);
  bound->className = source->className;
  bound->flags = source->flags;
  bound->getOwnProperty = source->getOwnProperty;
  bound->deleteProperty = source->deleteProperty;
  bound->defineOwnProperty = source->defineOwnProperty;
  bound->script = source->script;
  bound->nativeFunction = source->nativeFunction;
  bound->code = source->code;
  bound->hasInstance = source->hasInstance;
  bound->construct = source->construct;
  bound->cppBuiltin = source->cppBuiltin;
  bound->cppBuiltinContext = source->cppBuiltinContext;
  bound->scope = source->scope;
  bound->CopySlotMap(source);
  bound->AddObject("caller", NewAccessorPair(ThrowNoMessage, ThrowNoMessage), 0);
  bound->AddObject("arguments", NewAccessorPair(ThrowNoMessage, ThrowNoMessage), 0);
  ScriptValue length;
  GetProperty(bound, length, "length");
  const int32_t declared = length.Kind() == KIND_UNSET ? 0 : ValueToInt32(length);
  const int32_t remaining = declared + 1 - argc;
  bound->AddReal("length", remaining > 0 ? double(remaining) : 0.0, 0);
  bound->boundSelf = MakeObjectValue(ThisValueOf(argc, args));
  WriteBarrier(bound, bound->boundSelf.object);
  ScriptValue boundArgs = MakeUndefinedValue();
  NewArrayObjectFrom(boundArgs, argc > 1 ? argc - 1 : 0, argc > 1 ? args + 1 : nullptr, PROP_CONFIGURABLE | PROP_WRITABLE);
  bound->AddValue("[[BoundArgs]]", boundArgs, 0);
  FreeValue(result);
  result = value;
}

// ---------------------------------------------------------------------------
// Boolean

void BooleanCalledAsFunction(ScriptValue& result, CInstance*, CInstance*, int32_t argc, ScriptValue* args) {
  AssignValueBool(result, argc > 0 && JS_ToBoolean(args[0]));
}

void BooleanToString(ScriptValue& result, CInstance* self, CInstance*, int32_t, ScriptValue*) {
  if (!SelfHasClass(self, "Boolean")) {
    JS_ThrowTypeError("Boolean.toString : object is not a Boolean");
    return;
  }
  const ScriptValue* primitive = PrimitiveValueOf(self, "Boolean");
  const char* text = "unknown-bool";
  if (primitive != nullptr && primitive->Kind() != KIND_UNSET) text = primitive->real != 0.0 ? "true" : "false";
  AssignValueString(result, text);
}

void BooleanValueOf(ScriptValue& result, CInstance* self, CInstance*, int32_t, ScriptValue*) {
  if (!SelfHasClass(self, "Boolean")) {
    JS_ThrowTypeError("Boolean.valueOf : object is not a Boolean");
    return;
  }
  const ScriptValue* primitive = PrimitiveValueOf(self, "Boolean");
  if (primitive != nullptr && primitive->Kind() != KIND_UNSET) AssignValueBool(result, primitive->int64 != 0);
}

// ---------------------------------------------------------------------------
// Errors

void ErrorToString(ScriptValue& result, CInstance* self, CInstance*, int32_t, ScriptValue*) {
  if (!SelfHasClass(self, "Error")) {
    JS_ThrowTypeError("NoMessage");
    return;
  }
  ScriptValue texts[2];
  const char* names[2] = {"name", "message"};
  for (int i = 0; i < 2; ++i) {
    ScriptValue member = MakeUndefinedValue();
    GetPropertyValueCopy(SelfObject(self), member, names[i]);
    if (F_JS_ToString(texts[i], member) != STATUS_NORMAL) texts[i] = MakeUndefinedValue();
    FreeValue(member);
  }
  const char* name = GetValueString(texts[0]) ? GetValueString(texts[0]) : "";
  const char* message = GetValueString(texts[1]) ? GetValueString(texts[1]) : "";
  if (name[0] == '\0') {
    AssignValueString(result, message);
  } else if (message[0] == '\0') {
    AssignValueString(result, name);
  } else {
    char* joined = ConcatStrings(name, ": ");
    char* full = ConcatStrings(joined, message);
    AssignValueString(result, full);
    MEM_FREE(full);
    MEM_FREE(joined);
  }
  FreeValue(texts[0]);
  FreeValue(texts[1]);
}

CScriptRef* NewErrorType(const char* name, BuiltinFunction constructor, ConstructHook construct,
                         KVObjectBase** prototypeGlobal, KVObjectBase* parent) {
  KVObjectBase* prototype = NewStandardObject("[[Error]]", parent);
  *prototypeGlobal = prototype;
  prototype->AddString("name", name, kMethodFlags);
  prototype->AddString("message", "", kMethodFlags);
  AddNativeMethod(prototype, "toString", ErrorToString, 0, kMethodFlags);
  return NewConstructor(name, constructor, construct, 0, prototype);
}

}  // namespace

void BooleanConstructor(ScriptValue& result, CInstance*, CInstance*, int32_t argc, ScriptValue* args) {
  const bool truth = argc > 0 && JS_ToBoolean(args[0]);
  ScriptValue value;
  KVObjectBase* object = NewObjectOfClass(value, "Boolean", BooleanPrototype);
  object->AddBool("[[PrimitiveValue]]", truth, 0);
  SetConstructorBackReference(object, kMethodFlags);
  FreeValue(result);
  result = value;
}

void InitFunctionPrototype() {
  ScriptValue value;
  SetValueNewScriptRef(value);
  auto* prototype = static_cast<CScriptRef*>(value.object);
  prototype->prototype = FunctionPrototype;
  prototype->flags |= OBJECT_FLAG_EXTENSIBLE;
  prototype->getOwnProperty = DefaultGetOwnProperty;
  prototype->deleteProperty = DefaultDeleteProperty;
  prototype->defineOwnProperty = DefaultDefineOwnProperty;
  prototype->className = "[[Function]]";
  prototype->nativeFunction = FunctionPrototypeCall;
  prototype->hasInstance = HasInstance;
  FunctionPrototype = prototype;
  KeepStandardObject(prototype);
  prototype->AddReal("length", 0.0, 0);
  AddNativeMethod(prototype, "toString", FunctionToString, 0, kMethodFlags);
  AddNativeMethod(prototype, "apply", FunctionApply, 1, kMethodFlags);
  AddNativeMethod(prototype, "call", FunctionCall, 1, kMethodFlags);
  AddNativeMethod(prototype, "bind", FunctionBind, 1, kMethodFlags);
  NewConstructor("Function", EmptyNativeFunction, ConstructVia<EmptyNativeFunction>, 0, prototype);
}

void InitBooleanPrototype() {
  BooleanPrototype = NewStandardObject("Boolean", ObjectPrototype);
  BooleanPrototype->AddBool("[[PrimitiveValue]]", false, 0);
  AddNativeMethod(BooleanPrototype, "toString", BooleanToString, 0, 0);
  AddNativeMethod(BooleanPrototype, "valueOf", BooleanValueOf, 0, 0);
  NewConstructor("Boolean", BooleanCalledAsFunction, ConstructVia<BooleanConstructor>, 0, BooleanPrototype);
}

void InitErrorTypes() {
  NewErrorType("Error", ErrorConstructor, ConstructVia<ErrorConstructor>, &ErrorPrototype, ObjectPrototype);
  NewErrorType("EvalError", EvalErrorConstructor, ConstructVia<EvalErrorConstructor>, &EvalErrorPrototype,
               ErrorPrototype);
  NewErrorType("RangeError", RangeErrorConstructor, ConstructVia<RangeErrorConstructor>, &RangeErrorPrototype,
               ErrorPrototype);
  NewErrorType("ReferenceError", ReferenceErrorConstructor, ConstructVia<ReferenceErrorConstructor>,
               &ReferenceErrorPrototype, ErrorPrototype);
  NewErrorType("SyntaxError", SyntaxErrorConstructor, ConstructVia<SyntaxErrorConstructor>, &SyntaxErrorPrototype,
               ErrorPrototype);
  NewErrorType("TypeError", TypeErrorConstructor, ConstructVia<TypeErrorConstructor>, &TypeErrorPrototype,
               ErrorPrototype);
  NewErrorType("URIError", URIErrorConstructor, ConstructVia<URIErrorConstructor>, &URIErrorPrototype,
               ErrorPrototype);
}
