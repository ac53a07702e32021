// ob_energy_orb, Create: a dark orb of 24 lively springs that rises from the
// dying boss in stage 2 of its death.
#include "game/objects/ob_circle_explosion/SpringRing.h"

using namespace game::effects;

GAME_EVENT(ob_energy_orb, Create, 0) {
  self[v::orb_y] = 0;
  line(2); self[v::orb_target] = -250;
  line(3); self[v::energy_img] = 0;
  line(4); self[v::energy_img_spd] = 0;
  line(5); self[v::heartbeat] = 0;
  line(6); self[v::heartbeat_num] = 0;
  line(7); self[v::ang] = 0;
  line(8); self[v::radius_start] = 24;
  line(9); self[v::radius_blink] = 3;
  line(10); self[v::radius_add] = 0;
  line(11); self[v::radius] = self[v::radius_start];
  line(12); self[v::vertex_num] = 24;
  line(13); self[v::damping] = 0.95;
  line(14); self[v::stiffness] = 0.075;
  line(15); SetUpSpringRing(self, 24);
}
