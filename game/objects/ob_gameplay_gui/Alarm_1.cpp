// ob_gameplay_gui, alarm 1 (armed by the jet when it dies): hides the
// display and starts the bars' glitch-out. During a pause the hide waits:
// the alarm comes round again each step until the game runs, so a death
// just before a pause still hides the display.
#include "game/lang/Game.h"

GAME_EVENT(ob_gameplay_gui, Alarm, 1) {
  if (ob_system[v::paused] != 0) {
    self[v::alarm][1] = 1;
    return;
  }
  line(3); global[v::show_gameplay_interface] = 0;
  line(4); self[v::player_hp_glitchstage] = 2;
  line(5); self[v::player_aftrbrn_glitchstage] = 2;
}
