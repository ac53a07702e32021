// A proximity charge: thrown by the jet's momentum, falling under gravity
// (none in orbit), living 175 to 185 steps. The jet sets the fuse and the
// radius, and its motion.
#include "game/objects/PlayerWeapons.h"

GAME_EVENT(ob_player_rocket_proxi, Create, 0) {
  self[v::detonation_distance_mod] = 1;
  self[v::should_explode] = 1;
  self[v::number] = 0;
  line(2); self[v::dmg] = 15 * self[v::detonation_distance_mod];
  self[v::aoe] = 175 * self[v::detonation_distance_mod];
  line(3); if (instance_exists(ob_infinitegamecontroller)) self[v::aoe] *= ob_infinitegamecontroller[v::blast_radius];
  line(4); self[v::target] = noone;
  self[v::offx] = 0;
  self[v::offy] = 0;
  line(5); self[v::image_speed] = 0.4;
  line(6); self[v::gravity] = global[v::location] == "orbit" ? Value(0) : Value(0.1);
  line(7); self[v::alarm][0] = 180 + irandom_range(-5, 5);
  line(8); self[v::owner] = 0;
  line(9); weapons::MakeStealthNoise(5);
}
