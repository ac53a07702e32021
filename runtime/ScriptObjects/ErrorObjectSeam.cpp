#include "runtime/ScriptObjects/ErrorObjectSeam.h"

#include "runtime/Support/Error.h"

int JS_ThrowTypeError(const char* message) {
  ReportScriptError("TypeError: %s", message);
  return 2;
}
