// ob_outline_explosion, Draw End: the ring (or disc); white is dimmed when
// flashing effects are off. It ends after the boss-death sequence's stage 2.
#include "game/objects/ob_circle_explosion/SpringRing.h"

using namespace game::effects;

GAME_EVENT(ob_outline_explosion, Draw, 73) {
  draw_set_alpha(1);
  line(2); draw_set_colour(self[v::col] == 16777215 ? FlashColour() : Value(self[v::col]));
  line(3); {
    const Value radius = self[v::radius] * self[v::rad_mult];
    const Value width = self[v::outline] * self[v::radius] * 0.5 * self[v::rad_mult];
    draw_circle_curve(self[v::x], self[v::y], radius, 32, 0, 360, width, self[v::is_outline]);
  }
  line(4); draw_set_colour(16777215);
  line(5); if (global[v::dfx_stage] > 2) instance_destroy();
}
