#include "runtime/ScriptObjects/ErrorObjects.h"

#include "runtime/Code/Arguments.h"
#include "runtime/ScriptObjects/Exceptions.h"
#include "runtime/ScriptObjects/KVObject.h"
#include "runtime/ScriptObjects/ObjectRuntime.h"
#include "runtime/ScriptObjects/ScriptRef.h"
#include "runtime/ScriptObjects/StandardObjects.h"

void CreateErrorObject(const char* typeName, KVObjectBase* prototype, ScriptValue& out, CInstance*, CInstance*,
                       int32_t argc, ScriptValue* args) {
  const char* message = argc > 0 ? KVGS(args, 0) : "";
  KVObjectBase* error = NewObjectOfClass(out, "Error", prototype);
  error->AddString("message", message, 0);
  error->AddString("name", typeName, 0);
  error->AddString("callstack", "", 0);
  SetConstructorBackReference(error, PROP_CONFIGURABLE | PROP_WRITABLE);
}

namespace {

void ConstructError(const char* typeName, KVObjectBase* prototype, ScriptValue& result, int32_t argc,
                    ScriptValue* args) {
  ScriptValue error;
  CreateErrorObject(typeName, prototype, error, nullptr, nullptr, argc, args);
  FreeValue(result);
  result = error;
}

int ThrowError(const char* typeName, KVObjectBase* prototype, const char* message) {
  ScriptValue text;
  SetValueString(text, message);
  text.flags = 0;
  ScriptValue error = MakeUndefinedValue();
  ConstructError(typeName, prototype, error, 1, &text);
  ThrowValue(error);
  FreeValue(error);
  FreeValue(text);
  return 2;
}

}  // namespace

#define ERROR_CONSTRUCTOR(type)                                                                                   \
  void type##Constructor(ScriptValue& result, CInstance*, CInstance*, int32_t argc, ScriptValue* args) {         \
    ConstructError(#type, type##Prototype, result, argc, args);                                                  \
  }
ERROR_CONSTRUCTOR(Error)
ERROR_CONSTRUCTOR(EvalError)
ERROR_CONSTRUCTOR(RangeError)
ERROR_CONSTRUCTOR(ReferenceError)
ERROR_CONSTRUCTOR(SyntaxError)
ERROR_CONSTRUCTOR(TypeError)
ERROR_CONSTRUCTOR(URIError)
#undef ERROR_CONSTRUCTOR

int JS_ThrowRangeError(const char* message) { return ThrowError("RangeError", RangeErrorPrototype, message); }
int JS_ThrowReferenceError(const char* message) {
  return ThrowError("ReferenceError", ReferenceErrorPrototype, message);
}
int JS_ThrowSyntaxError(const char* message) { return ThrowError("SyntaxError", SyntaxErrorPrototype, message); }
int JS_ThrowTypeError(const char* message) { return ThrowError("TypeError", TypeErrorPrototype, message); }
