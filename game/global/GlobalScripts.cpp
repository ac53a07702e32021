// The game's global scripts, run in order once the game data is loaded.
#include "game/GameCode.h"
#include "game/GameFunctions.h"
#include "runtime/Function/Function_Misc.h"

// global.total_score = 10;
// show_debug_message("global script 0: total_score " + string(global.total_score) + ", game " + string(game_id));
void tsl_GlobalScript_0(CInstance* self, CInstance* other) {
  StackTraceScope trace(StackTraceHead, __func__, 1);
  ScriptValue& total = GlobalVariable(SLOT_total_score);
  CopyValue(total, MakeRealValue(10));
  trace.SetLine(2);
  LocalValue totalText, gameId, gameIdText;
  CallLinked(self, other, totalText.value, FN_string, total);
  ReadBuiltinVariable(self, BV_game_id, gameId.value);
  CallLinked(self, other, gameIdText.value, FN_string, gameId.value);
  LocalValue message("global script 0: total_score ");
  AddAssignValue(message.value, totalText.value);
  AddAssignString(message.value, ", game ");
  AddAssignValue(message.value, gameIdText.value);
  ShowDebugMessage(message.value);
}

// global.greeting = string_upper(scr_greet("world"));
// show_debug_message("global script 1: " + global.greeting);
void tsl_GlobalScript_1(CInstance* self, CInstance* other) {
  StackTraceScope trace(StackTraceHead, __func__, 1);
  const LocalValue world("world");
  LocalValue greeting;
  CallLinked(self, other, greeting.value, FN_scr_greet, world.value);
  ScriptValue& stored = GlobalVariable(SLOT_greeting);
  CallLinked(self, other, stored, FN_string_upper, greeting.value);
  trace.SetLine(2);
  LocalValue message("global script 1: ");
  AddAssignValue(message.value, stored);
  ShowDebugMessage(message.value);
}
