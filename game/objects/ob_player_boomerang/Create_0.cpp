// The boomerang: thrown along the jet's heading, it slows, turns back and
// homes on the jet until the jet catches it.
#include "game/objects/PlayerWeapons.h"

GAME_EVENT(ob_player_boomerang, Create, 0) {
  self[v::destroyed] = 1;
  self[v::dmg] = 15;
  self[v::owner] = 0;
  self[v::min_acc] = 0.4;
  self[v::max_acc] = 1;
  self[v::direction] = ob_player[v::image_angle];
  self[v::speed] = 8 + ob_player[v::speed];
  self[v::return_timer] = 50;
  self[v::max_speed] = 16;
  self[v::proj_return] = 0;
  self[v::friction] = 0.05;
  self[v::alarm][0] = 40;
  self[v::lasthit] = 0;
  self[v::cd] = 0;
  self[v::aoe] = 32;
  self[v::hp] = Value(MakeInt64Value(999999999999));
  line(2); weapons::MakeStealthNoise(30);
}
