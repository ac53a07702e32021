// ob_roomcontrol_mission5, Step: once the armada is beaten the closing radio
// call starts (on every attempt), the jet flies its outro and the HUD hides;
// the objective object's countdown waits for the call to end.
#include "game/lang/Game.h"

GAME_EVENT(ob_roomcontrol_mission5, Step, 0) {
  roomcontrol_step();
  line(2); if (self[v::triggered_end_dialogue] == 0 && global[v::objective_progress] >= global[v::objective_goal]) {
    line(3); self[v::triggered_end_dialogue] = 1;
    line(4); sc_run_ingame_dialogue("Dialogue/Ingame/armada_in_mission_end.csv", 1, -1);
    line(5); ob_player[v::outro] = 1;
    line(6); global[v::show_gameplay_interface] = -1;
  }
}
