// ob_system, alarm 2: the deferred window resize (stage 0) and centring
// (stage 1), ten steps apart.
#include "game/lang/Game.h"

GAME_EVENT(ob_system, Alarm, 2) {
  if (self[v::alarmT] == 0) {
    line(2); window_set_size(global[v::display_width], global[v::display_height]);
    self[v::alarm][2] = 10;
  } else if (self[v::alarmT] == 1) {
    line(4); window_center();
    self[v::alarm][2] = 10;
  }
  line(6); self[v::alarmT] += 1;
}
