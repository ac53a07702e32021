// ob_effect_crash_jet, Alarm 0: the launch with the creator's values.
#include "game/lang/Game.h"

GAME_EVENT(ob_effect_crash_jet, Alarm, 0) {
  self[v::image_speed] = 0.05;
  line(2); self[v::direction] = self[v::dir] + self[v::dir_mod];
  self[v::speed] = self[v::spd] + self[v::spd_mod];
  line(3); self[v::gravity] = random_range(0.09, 0.2);
  if (self[v::grav_override] != -1) self[v::gravity] = self[v::grav_override];
  line(5); if (self[v::imgspd_override] != -1) self[v::image_speed] = self[v::imgspd_override];
}
