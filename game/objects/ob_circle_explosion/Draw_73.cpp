// ob_circle_explosion, Draw End: the springs move, then the filled star.
#include "game/objects/ob_circle_explosion/SpringRing.h"

using namespace game::effects;

GAME_EVENT(ob_circle_explosion, Draw, 73) {
  UpdateSpringRing(self);
  line(2); draw_set_alpha(1);
  line(3); draw_set_colour(FlashColour());
  line(4); DrawSpringRing(self);
  line(5); draw_set_colour(16777215);
}
