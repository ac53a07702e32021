// obj_run_driver, Other events:
//   Game End (3):   show_debug_message("driver game end");
//   Room Start (4): show_debug_message("driver room start " + string(room));
#include "game/GameCode.h"
#include "game/GameFunctions.h"
#include "runtime/Function/Function_Misc.h"

void tsl_Object_obj_run_driver_Other_3(CInstance*, CInstance*) {
  StackTraceScope trace(StackTraceHead, __func__, 1);
  ShowDebugMessage(LocalValue("driver game end").value);
}

void tsl_Object_obj_run_driver_Other_4(CInstance* self, CInstance* other) {
  StackTraceScope trace(StackTraceHead, __func__, 1);
  LocalValue room, roomText;
  ReadBuiltinVariable(self, BV_room, room.value);
  CallLinked(self, other, roomText.value, FN_string, room.value);
  LocalValue message("driver room start ");
  AddAssignValue(message.value, roomText.value);
  ShowDebugMessage(message.value);
}
