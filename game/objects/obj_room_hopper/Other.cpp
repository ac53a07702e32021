// obj_room_hopper, Other events: each says which it is.
//   Game End (3):   show_debug_message("hopper game end");
//   Room Start (4): show_debug_message("hopper room start");
//   Room End (5):   show_debug_message("hopper room end");
#include "game/GameCode.h"
#include "game/GameFunctions.h"
#include "runtime/Function/Function_Misc.h"

namespace {

void SayEvent(const char* function, const char* text) {
  StackTraceScope trace(StackTraceHead, function, 1);
  ShowDebugMessage(LocalValue(text).value);
}

}  // namespace

void tsl_Object_obj_room_hopper_Other_3(CInstance*, CInstance*) { SayEvent(__func__, "hopper game end"); }
void tsl_Object_obj_room_hopper_Other_4(CInstance*, CInstance*) { SayEvent(__func__, "hopper room start"); }
void tsl_Object_obj_room_hopper_Other_5(CInstance*, CInstance*) { SayEvent(__func__, "hopper room end"); }
