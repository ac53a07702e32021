// ob_attackblink, End Step: sits on papa (or on its muzzle, len ahead along
// its angle) and stretches into a turning cross until stroke 2 is gone.
#include "game/lang/Game.h"

GAME_EVENT(ob_attackblink, Step, 2) {
  if (!instance_exists(self[v::papa])) instance_destroy();
  line(2); if (instance_exists(self[v::papa])) {
    line(3); self[v::x] = self[v::papa][v::x] + lengthdir_x(self[v::len], self[v::papa][v::image_angle]);
    line(4); self[v::y] = self[v::papa][v::y] + lengthdir_y(self[v::len], self[v::papa][v::image_angle]);
  }
  line(6); self[v::ver_mod1] = lerp(self[v::ver_mod1], 2, 0.15);
  line(7); self[v::ver_mod2] = lerp(self[v::ver_mod2], 0, 0.15);
  line(8); self[v::hor_mod1] = lerp(self[v::hor_mod1], 0, 0.15);
  line(9); self[v::hor_mod2] = lerp(self[v::hor_mod2], 2, 0.15);
  line(10); if (self[v::ver_mod2] <= 0) instance_destroy();
  line(11); self[v::rot] = lerp(self[v::rot], 270, 0.2);
}
