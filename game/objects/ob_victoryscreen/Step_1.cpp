// ob_victoryscreen, Begin Step: once the continue input has been held long
// enough, leaves for the next room: a show-mode stop, the alternative
// opening, the last cutscene, or the campaign with its pending conversation.
#include "game/lang/Game.h"

GAME_EVENT(ob_victoryscreen, Step, 1) {
  if (self[v::goto_next_room] != 1) return;
  line(2); const Value mission = global[v::current_mission_played];
  line(3); if (global[v::sys_showmode] && (mission == 45 || mission == 4)) {
    room_goto(14);
  } else if (mission == 50) {
    line(5); global[v::dialogue_sheet] = "Dialogue/opening_cinematic_alt.csv";
    room_goto(6);
  } else if (mission == 24 && !global[v::seen_last_cutscene][global[v::current_mode_played]]) {
    line(8); room_goto(17);
  } else if (global[v::dialogue_queue] < 0) {
    line(10); room_goto(1);
  } else if (global[v::story_dialogue][global[v::dialogue_queue]][global[v::current_mode_played]] == 1) {
    line(12); room_goto(1);
  } else {
    line(14); sc_dial_initialize();
  }
}
