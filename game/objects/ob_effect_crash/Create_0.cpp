// ob_effect_crash, Create: a debris piece's defaults; its creator fills in
// the launch values in the same step and Alarm 0 launches it a frame later.
#include "game/lang/Game.h"

GAME_EVENT(ob_effect_crash, Create, 0) {
  self[v::papa] = 0;
  self[v::sprite_index] = 0;
  self[v::image_speed] = 0;
  self[v::image_index] = irandom(self[v::image_number]);
  line(5); self[v::particle_type] = 0;
  self[v::gr] = 0;
  self[v::dir] = 0;
  self[v::dir_mod] = 0;
  self[v::spd] = 0;
  self[v::spd_mod] = 0;
  self[v::angle_speed] = 0;
  self[v::destroy_timer] = 0;
  self[v::destroy_after_timer] = 0;
  self[v::destroy_at_ground] = 0;
  line(15); self[v::trace_debree] = irandom(7) == 0 ? 1 : 0;
  line(16); self[v::alarm][0] = 1;
}
