// obj_frame_probe, Step: counts the frames of a run and ends the game after
// the 120th (two seconds at the default game speed).
//   frames += 1;
//   if (frames == 120) {
//     show_debug_message("frame probe: " + string(frames) + " frames");
//     game_end();
//   }
#include "game/GameCode.h"
#include "game/GameFunctions.h"
#include "runtime/Base/ValueCompare.h"
#include "runtime/Function/Function_Misc.h"
#include "runtime/Run/RunCommands.h"

namespace {
constexpr double kFramesToRun = 120;
}

void tsl_Object_obj_frame_probe_Step_0(CInstance* self, CInstance* other) {
  StackTraceScope trace(StackTraceHead, __func__, 1);
  ScriptValue& frames = InstanceVariable(self, SLOT_frames);
  AddAssignReal(frames, 1);
  trace.SetLine(2);
  if (ValueToReal(frames) != kFramesToRun) return;
  trace.SetLine(3);
  LocalValue framesText;
  CallLinked(self, other, framesText.value, FN_string, frames);
  LocalValue message("frame probe: ");
  AddAssignValue(message.value, framesText.value);
  AddAssignString(message.value, " frames");
  ShowDebugMessage(message.value);
  trace.SetLine(4);
  EndGame(0, 0);
}
