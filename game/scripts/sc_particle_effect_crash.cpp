// sc_particle_effect_crash(kind, xs, ys, xf, yf, per point, spacing, debris):
// a wreck's trail along the step it flew: thrust particles for kind 0 with
// the debris flag, fire for kind 1, nothing otherwise. The arguments stay in
// the caller's variables of the same names.
#include "game/lang/Game.h"

GAME_SCRIPT(sc_particle_effect_crash) {
  self[v::part] = argument[0];
  line(2); self[v::xs] = argument[1];
  line(3); self[v::ys] = argument[2];
  line(4); self[v::xf] = argument[3];
  line(5); self[v::yf] = argument[4];
  line(6); self[v::number_of_particles] = argument[5];
  line(7); self[v::step_by_particles] = argument[6];
  line(8); self[v::trace_debree_chance] = argument[7];
  line(9); if (self[v::part] == 0 && self[v::trace_debree_chance] == 1) {
    line(10); part_trace(self[v::xs], self[v::ys], self[v::xf], self[v::yf], global[v::ps_thrusteff],
                         global[v::pt_thrusteff], self[v::number_of_particles], self[v::step_by_particles]);
  }
  line(12); if (self[v::part] == 1) {
    line(13); part_trace(self[v::xs], self[v::ys], self[v::xf], self[v::yf], global[v::ps_effectcrash_fire],
                         global[v::pt_effectcrash_fire], self[v::number_of_particles], self[v::step_by_particles]);
  }
  return 0;
}
