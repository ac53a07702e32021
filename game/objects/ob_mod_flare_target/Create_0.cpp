// A decoy thrown along the jet's heading, slower than the jet, pushed up at
// first. Without a jet it starts from rest, heading 0 give or take 30.
#include "game/lang/Game.h"

GAME_EVENT(ob_mod_flare_target, Create, 0) {
  self[v::speed] = ob_player[v::speed] * 0.75 - 2;
  self[v::direction] = ob_player[v::image_angle] + random_range(-30, 30);
  self[v::gravity] = -random_range(0.01, 0.05);
  self[v::gr_down] = 0;
  self[v::alarm][1] = irandom_range(15, 30);
  self[v::alarm][0] = 240;
  self[v::image_speed] = 0.25;
}
