// obj_counter, Step:
//   counter += 1;
//   scr_add_score(counter);
#include "game/GameCode.h"
#include "game/GameFunctions.h"

void tsl_Object_obj_counter_Step_0(CInstance* self, CInstance* other) {
  StackTraceScope trace(StackTraceHead, __func__, 1);
  ScriptValue& counter = InstanceVariable(self, SLOT_counter);
  AddAssignReal(counter, 1);
  trace.SetLine(2);
  LocalValue ignored;
  ScriptValue* arguments[] = {&counter};
  tsl_Script_scr_add_score(self, other, ignored.value, 1, arguments);
}
