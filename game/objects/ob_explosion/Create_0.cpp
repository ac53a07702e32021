// ob_explosion, Create: the first particle, the ten-frame clock and the blast.
#include "game/objects/ob_explosion/Blast.h"

using namespace game::effects;

GAME_EVENT(ob_explosion, Create, 0) {
  self[v::spawn_traces] = 0;
  line(2); self[v::trace_spawned] = 0;
  line(3); self[v::aoe] = 1;
  line(4); self[v::draw_particles] = 1;
  line(5); self[v::draw_effects] = 1;
  line(6); self[v::exptrace_sprite] = 321;
  line(8); self[v::ind] = choose(global[v::ptexplos], global[v::ptexplos2], global[v::ptexplos3]);
  line(9); self[v::angle] = choose(0, 90, 180, 270);
  line(10); part_type_orientation(self[v::ind], self[v::angle], self[v::angle], 0, 0, false);
  line(11); part_particles_create(global[v::psexplos], round(self[v::x]), round(self[v::y]), self[v::ind], 1);
  line(13); self[v::alarm][0] = 10;
  line(14); self[v::flare_size] = 10;
  line(15); self[v::flare_size2] = irandom_range(2, 12);
  line(17); {
    const Value vx = __view_get(0, 0), vy = __view_get(1, 0);
    const bool quiet = bool(global[v::less_explosion]);
    HitStop(self, vx, vy, vx + __view_get(2, 0), vy + __view_get(3, 0), quiet ? 0.8 : 0.4, quiet ? 30 : 15);
  }
  line(25); if (!global[v::less_explosion]) ShakeByDistance(self);
  line(27); ContrastAndGlitch(self);
}
