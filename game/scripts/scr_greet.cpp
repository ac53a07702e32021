// scr_greet(name): return "Hello, " + string(name);
#include "game/GameCode.h"
#include "game/GameFunctions.h"

ScriptValue& tsl_Script_scr_greet(CInstance* self, CInstance* other, ScriptValue& result,
                                  int32_t argc, ScriptValue** args) {
  StackTraceScope trace(StackTraceHead, __func__, 1);
  LocalValue name;
  CallLinked(self, other, name.value, FN_string, ScriptArgument(argc, args, 0));
  const LocalValue hello("Hello, ");
  FreeValue(result);
  AddValues(&result, hello.value, name.value);
  return result;
}
