// ob_fx_nuketrail, Draw: the wide trail, the warhead and its flames until it
// arrives; afterwards only the fading trail.
#include "game/objects/ob_fx_introdebree/Descent.h"

using namespace game::effects;

GAME_EVENT(ob_fx_nuketrail, Draw, 0) {
  PlaceOnTarget(self);
  line(2); self[v::flicker_random] = random_range(0.5, 1.1);
  line(3); DrawTrail(self, {1, 2, 3});
  line(4); if (self[v::contact]) self[v::trail_alpha] -= 0.002;
  line(5); if (self[v::contact] == 0) {
    DrawSpriteExtDirect(self[v::sprite], floor(self[v::image_index]), self[v::final_x], self[v::final_y], 1, 1, 0,
                        16777215, 1);
    DrawFlames(self, 355);
  }
}
