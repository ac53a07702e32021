// ob_effect_crash, Alarm 0: the launch; gravity takes it from here.
#include "game/lang/Game.h"

GAME_EVENT(ob_effect_crash, Alarm, 0) {
  self[v::direction] = self[v::dir] + self[v::dir_mod];
  line(2); self[v::speed] = self[v::spd] + self[v::spd_mod];
  line(3); self[v::gravity] = self[v::gr];
  line(4); self[v::alarm][1] = self[v::destroy_timer];
}
