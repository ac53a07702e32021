// ob_gameplay_gui, alarm 0: the low-health blink phase, every 5 steps for
// the whole life of the display.
#include "game/lang/Game.h"

GAME_EVENT(ob_gameplay_gui, Alarm, 0) {
  self[v::player_hp_merge] = self[v::player_hp_merge] != 0 ? 0 : 1;
  line(2); self[v::alarm][0] = 5;
}
