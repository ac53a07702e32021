#include "runtime/ScriptObjects/ObjectRuntimeConversions.h"

#include <cmath>

#include "runtime/ScriptObjects/KVObject.h"
#include "runtime/Support/Error.h"

bool IsPrimitiveValue(const ScriptValue& value) {
  switch (value.Kind()) {
    case KIND_REAL:
    case KIND_STRING:
    case KIND_UNDEFINED:
    case KIND_INT32:
    case KIND_INT64:
    case KIND_NULL:
    case KIND_BOOL:
      return true;
    default:
      return false;
  }
}

bool JS_ToBoolean(const ScriptValue& value) {
  switch (value.Kind()) {
    case KIND_REAL:
      return value.real != 0.0 && !std::isnan(value.real);
    case KIND_INT32:
      return value.int32 != 0;
    case KIND_INT64:
      return value.int64 != 0;
    case KIND_STRING: {
      const char* text = GetValueString(value);
      return text != nullptr && text[0] != '\0';
    }
    case KIND_UNDEFINED:
    case KIND_NULL:
      return false;
    case KIND_BOOL:
      return value.real != 0.0;  // a NaN payload counts as true
    case KIND_OBJECT:
      return true;
    default:
      ReportScriptError("unhandled type (%d) for JS_ToBoolean", int(value.Kind()));
      return false;
  }
}

bool JS_IsCallable(const ScriptValue& value) {
  if (value.Kind() == KIND_OBJECT) return value.object != nullptr && value.object->objectKind == OBJECT_KIND_METHOD;
  if (IsPrimitiveValue(value) || value.Kind() == KIND_UNSET) return false;
  ReportScriptError("unhandled type for JS_IsCallable %d", int(value.Kind()));
  return false;
}
