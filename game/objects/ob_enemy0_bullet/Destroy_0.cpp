// ob_enemy0_bullet, Destroy: the impact ahead of the bullet and, for a
// splitting bullet, a ring of eight.
#include "game/lang/Game.h"

GAME_EVENT(ob_enemy0_bullet, Destroy, 0) {
  instance_create(self[v::x] + lengthdir_x(20, self[v::direction]), self[v::y] + lengthdir_y(20, self[v::direction]),
                  ob_bulletimpact);
  line(2); if (self[v::split] == 1) {
    for (int i = 0; i < 8; ++i) {
      Value ring = instance_create(self[v::x], self[v::y], ob_enemy0_bullet);
      Of(ring)[v::spd] = 6;
      Of(ring)[v::papa] = self[v::id];
      Of(ring)[v::forced_sound] = 0;
      Of(ring)[v::direction] = 45 * i;
      Of(ring)[v::depth] = self[v::depth] - 2;
      Of(ring)[v::alarm][11] = 270;
      Of(ring)[v::ghosting] = 1;
    }
  }
}
