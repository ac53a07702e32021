// ob_fx_nuke, Create: the detonation starts off screen with a long shake; its
// sound follows one step later.
#include "game/lang/Game.h"

GAME_EVENT(ob_fx_nuke, Create, 0) {
  self[v::img] = 0;
  line(2); self[v::img_spd] = 0;
  line(3); self[v::img_num] = sprite_get_number(self[v::sprite_index]);
  line(4); self[v::image_speed] = 0;
  line(5); self[v::x] = -10000;
  line(6); self[v::y] = -10000;
  line(7); sc_camera_set_shake(5, 120);
  line(8); self[v::alarm][0] = 1;
}
