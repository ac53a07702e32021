// obj_frame_probe, Create: frames = 0;
#include "game/GameCode.h"
#include "game/GameFunctions.h"

void tsl_Object_obj_frame_probe_Create_0(CInstance* self, CInstance*) {
  StackTraceScope trace(StackTraceHead, __func__, 1);
  CopyValue(InstanceVariable(self, SLOT_frames), MakeRealValue(0));
}
