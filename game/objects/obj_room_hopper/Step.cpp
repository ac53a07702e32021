// obj_room_hopper, Step: moves on to room 1 after three frames and ends the
// game after six.
//   frames += 1;
//   show_debug_message("hopper step " + string(frames));
//   if (frames == 3) room_goto(1);
//   if (frames == 6) game_end();
#include "game/GameCode.h"
#include "game/GameFunctions.h"
#include "runtime/Base/ValueCompare.h"
#include "runtime/Function/Function_Misc.h"
#include "runtime/Run/RunCommands.h"
#include "runtime/Run/MainLoopSeam.h"

namespace {
constexpr double kFramesBeforeNextRoom = 3;
constexpr double kFramesBeforeEnd = 6;
constexpr int32_t kNextRoom = 1;
}  // namespace

void tsl_Object_obj_room_hopper_Step_0(CInstance* self, CInstance* other) {
  StackTraceScope trace(StackTraceHead, __func__, 1);
  ScriptValue& frames = InstanceVariable(self, SLOT_frames);
  AddAssignReal(frames, 1);
  trace.SetLine(2);
  LocalValue framesText;
  CallLinked(self, other, framesText.value, FN_string, frames);
  LocalValue message("hopper step ");
  AddAssignValue(message.value, framesText.value);
  ShowDebugMessage(message.value);
  trace.SetLine(3);
  if (ValueToReal(frames) == kFramesBeforeNextRoom) RoomGoto(kNextRoom);
  trace.SetLine(4);
  if (ValueToReal(frames) == kFramesBeforeEnd) EndGame(0, 0);
}
