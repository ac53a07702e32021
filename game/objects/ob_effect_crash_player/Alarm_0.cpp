// A step after the death the wreck flies on along the jet's course, a little
// turned and faster, and falls.
#include "game/lang/Game.h"

GAME_EVENT(ob_effect_crash_player, Alarm, 0) {
  self[v::image_speed] = 0.25;
  if (self[v::sprite_index] != 16) self[v::image_speed] = 0.1;
  // What motion_set does: the new course and speed at once.
  line(2); self[v::direction] = self[v::dir] + self[v::dir_mod];
  self[v::speed] = self[v::spd] + self[v::spd_mod];
  line(3); self[v::gravity] = random_range(0.09, 0.2);
}
