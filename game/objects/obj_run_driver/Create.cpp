// obj_run_driver, Create:
//   frames = 0;
//   show_debug_message("driver create");
#include "game/GameCode.h"
#include "game/GameFunctions.h"
#include "runtime/Function/Function_Misc.h"

void tsl_Object_obj_run_driver_Create_0(CInstance* self, CInstance*) {
  StackTraceScope trace(StackTraceHead, __func__, 1);
  CopyValue(InstanceVariable(self, SLOT_frames), MakeRealValue(0));
  trace.SetLine(2);
  ShowDebugMessage(LocalValue("driver create").value);
}
