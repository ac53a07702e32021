// obj_run_driver, Step: logs the game's state and plays the room caption as
// a plan, one letter per game step (global.total_score counts the steps from
// 10, across rooms and restarts).
//   frames += 1;
//   global.total_score += 1;
//   show_debug_message("driver room " + string(room) + " frame " + string(frames)
//                      + " total " + string(global.total_score)
//                      + " layer " + string(layer_get_x("Scroller")));
//   switch (string_char_at(room_caption, global.total_score - 10)) {
//     case "n": room_goto_next(); break;
//     case "p": room_goto_previous(); break;
//     case "r": room_restart(); break;
//     case "R": game_restart(); break;
//     case "s": game_save("driver.sav"); break;
//     case "l": if (file_exists("driver.sav")) { game_load("driver.sav"); file_delete("driver.sav"); }
//               else game_end();
//               break;
//     case "e": game_end(); break;
//   }
#include "game/GameCode.h"
#include "game/GameFunctions.h"
#include "runtime/Base/ValueCompare.h"
#include "runtime/Function/Function_Misc.h"

namespace {

const char kSaveFile[] = "driver.sav";
constexpr double kFirstTotal = 10;  // the value global script 0 gives

// "<label>" + string(value), appended to the message.
void AppendNumber(CInstance* self, CInstance* other, ScriptValue& message, const char* label, ScriptValue& value) {
  LocalValue text;
  CallLinked(self, other, text.value, FN_string, value);
  AddAssignString(message, label);
  AddAssignValue(message, text.value);
}

void LogState(CInstance* self, CInstance* other, ScriptValue& frames, ScriptValue& total) {
  LocalValue room, scroller("Scroller"), layerX;
  ReadBuiltinVariable(self, BV_room, room.value);
  CallLinked(self, other, layerX.value, FN_layer_get_x, scroller.value);
  LocalValue message("driver");
  AppendNumber(self, other, message.value, " room ", room.value);
  AppendNumber(self, other, message.value, " frame ", frames);
  AppendNumber(self, other, message.value, " total ", total);
  AppendNumber(self, other, message.value, " layer ", layerX.value);
  ShowDebugMessage(message.value);
}

void LoadOnceThenEnd(CInstance* self, CInstance* other) {
  LocalValue file(kSaveFile), exists, ignored;
  CallLinked(self, other, exists.value, FN_file_exists, file.value);
  if (ValueToReal(exists.value) > 0.5) {
    CallLinked(self, other, ignored.value, FN_game_load, file.value);
    CallLinked(self, other, ignored.value, FN_file_delete, file.value);
  } else {
    CallLinked(self, other, ignored.value, FN_game_end);
  }
}

}  // namespace

void tsl_Object_obj_run_driver_Step_0(CInstance* self, CInstance* other) {
  StackTraceScope trace(StackTraceHead, __func__, 1);
  ScriptValue& frames = InstanceVariable(self, SLOT_frames);
  AddAssignReal(frames, 1);
  trace.SetLine(2);
  ScriptValue& total = GlobalVariable(SLOT_total_score);
  AddAssignReal(total, 1);
  trace.SetLine(3);
  LogState(self, other, frames, total);
  trace.SetLine(6);
  LocalValue caption, command, ignored, file(kSaveFile), step(ValueToReal(total) - kFirstTotal);
  ReadBuiltinVariable(self, BV_room_caption, caption.value);
  CallLinked(self, other, command.value, FN_string_char_at, caption.value, step.value);
  const char* letter = GetValueString(command.value);
  switch (letter != nullptr ? letter[0] : '\0') {
    case 'n': CallLinked(self, other, ignored.value, FN_room_goto_next); break;
    case 'p': CallLinked(self, other, ignored.value, FN_room_goto_previous); break;
    case 'r': CallLinked(self, other, ignored.value, FN_room_restart); break;
    case 'R': CallLinked(self, other, ignored.value, FN_game_restart); break;
    case 's': CallLinked(self, other, ignored.value, FN_game_save, file.value); break;
    case 'l': LoadOnceThenEnd(self, other); break;
    case 'e': CallLinked(self, other, ignored.value, FN_game_end); break;
    default: break;
  }
}
