// ob_explosion, Step: the flares fade, the debris is thrown once and a
// particle is scattered within aoe on about every second frame.
#include "game/objects/ob_explosion/Blast.h"

using namespace game::effects;

GAME_EVENT(ob_explosion, Step, 0) {
  self[v::flare_size] -= 1;
  line(2); self[v::flare_size2] -= 2;
  line(4); ThrowDebrisOnce(self);
  line(20); if (self[v::draw_particles] == 1 && irandom_range(0, 1) == 0) {
    line(21); const Value dir = random(360);
    line(22); self[v::ind] = choose(global[v::ptexplos], global[v::ptexplos2], global[v::ptexplos3]);
    line(23); self[v::angle] = choose(0, 90, 180, 270);
    line(24); part_type_orientation(self[v::ind], self[v::angle], self[v::angle], 0, 0, false);
    line(25); part_particles_create(global[v::psexplos], round(self[v::x] + lengthdir_x(random(self[v::aoe]), dir)),
                                    round(self[v::y] + lengthdir_y(random(self[v::aoe]), dir)), self[v::ind], 1);
  }
}
