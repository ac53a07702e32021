// ob_effect_crash, End Step: the trail of the frame's path and the spin; a
// burning fragment shows only its fire.
#include "game/lang/Game.h"

GAME_EVENT(ob_effect_crash, Step, 2) {
  sc_particle_effect_crash(self[v::particle_type], self[v::xprevious], self[v::yprevious], self[v::x], self[v::y], 1, 2,
                           self[v::trace_debree]);
  line(2); self[v::image_angle] += self[v::angle_speed] + sign(self[v::angle_speed]);
  line(3); if (self[v::particle_type] == 1) self[v::visible] = 0;
}
