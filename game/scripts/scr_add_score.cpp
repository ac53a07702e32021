// scr_add_score(points): global.total_score += points; return global.total_score;
#include "game/GameCode.h"
#include "game/GameFunctions.h"

ScriptValue& tsl_Script_scr_add_score(CInstance*, CInstance*, ScriptValue& result, int32_t argc,
                                      ScriptValue** args) {
  StackTraceScope trace(StackTraceHead, __func__, 1);
  ScriptValue& total = GlobalVariable(SLOT_total_score);
  AddAssignValue(total, ScriptArgument(argc, args, 0));
  trace.SetLine(2);
  return CopyValue(result, total);
}
