// A dumb bomb: thrown by the jet, falling under gravity (none in orbit). The
// jet sets its motion and, for a cluster bomb, the burst alarm.
#include "game/lang/Game.h"

GAME_EVENT(ob_player_bomb, Create, 0) {
  self[v::should_explode] = 1;
  self[v::number] = 2;
  self[v::dmg] = 230;
  self[v::aoe] = 220;
  self[v::hpnts] = 1;
  line(2); if (instance_exists(ob_infinitegamecontroller)) self[v::aoe] *= ob_infinitegamecontroller[v::blast_radius];
  line(3); self[v::gravity] = global[v::location] == "orbit" ? Value(0) : Value(0.1);
  line(4); self[v::image_speed] = 0;
  self[v::spd] = 0;
  self[v::spd_max] = 1;
  self[v::spd_plus] = 0.25;
  self[v::image_angle] = self[v::direction];
  self[v::proxy] = 0;
}
