// obj_counter, Create: counter = 0;
#include "game/GameCode.h"
#include "game/GameFunctions.h"

void tsl_Object_obj_counter_Create_0(CInstance* self, CInstance*) {
  StackTraceScope trace(StackTraceHead, __func__, 1);
  CopyValue(InstanceVariable(self, SLOT_counter), MakeRealValue(0));
}
