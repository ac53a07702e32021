// ob_fx_introdebree, Draw: the trail, the piece and its flames while it
// falls, then the landing splash or the shrinking burst of a burnt piece.
#include "game/objects/ob_fx_introdebree/Descent.h"

using namespace game::effects;

GAME_EVENT(ob_fx_introdebree, Draw, 0) {
  PlaceOnTarget(self);
  line(2); self[v::flicker_random] = random_range(0.5, 1.1);
  line(3); DrawTrail(self, {1, 1, 1});
  line(4); if (self[v::burnt] || self[v::contact]) self[v::trail_alpha] -= 0.002;
  line(5); if (self[v::contact]) {
    if (self[v::splash_index] < 27) {
      DrawSpriteExtDirect(329, floor(self[v::splash_index]), self[v::target_x], self[v::target_y] + 1, 0.6, 0.8, 0,
                          16777215, 1);
    }
    self[v::splash_index] += 0.23;
  }
  line(6); if (!self[v::burnt] && !self[v::contact]) {
    DrawSpriteDirect(self[v::sprite], floor(self[v::image_index]), self[v::final_x], self[v::final_y]);
    DrawFlames(self, 353);
  }
  line(7); if (self[v::burnt] && self[v::ver_mod3] > 0.001) {
    const Value flicker = self[v::flicker_random];
    draw_set_blend_mode(1);
    DrawSpriteExtDirect(1294, 0, self[v::final_x] + 3, self[v::final_y] + 3, self[v::ver_mod3] * flicker,
                        self[v::hor_mod3] * flicker, self[v::rot], 255, 1);
    draw_set_blend_mode(0);
    self[v::ver_mod3] = lerp(self[v::ver_mod3], 0, 0.1);
    self[v::hor_mod3] = lerp(self[v::hor_mod3], 0, 0.1);
  }
}
