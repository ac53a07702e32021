// ob_circle_explosion, Create: a ring of 32 vertices, four kicked outwards so
// the flash has four long points.
#include "game/objects/ob_circle_explosion/SpringRing.h"

using namespace game::effects;

GAME_EVENT(ob_circle_explosion, Create, 0) {
  self[v::ang] = random(360);
  line(2); self[v::radius] = 1000;
  line(3); self[v::vertex_num] = 32;
  line(4); self[v::damping] = 0.8;
  line(5); self[v::stiffness] = 0.0005;
  line(6); SetUpSpringRing(self, 32);
  line(7); for (int32_t k : {0, 8, 16, 24}) self[v::vertex_spd][k] = 2;
}
