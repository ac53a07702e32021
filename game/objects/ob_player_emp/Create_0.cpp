// The EMP burst: a hard shake and a white ring at the jet; the jet then sets
// the damage and radius by the weapon's charge.
#include "game/lang/Game.h"

GAME_EVENT(ob_player_emp, Create, 0) {
  sc_camera_set_shake(15, 30);
  line(2); self[v::number] = 3;
  self[v::dmg] = 30;
  self[v::aoe] = 400;
  line(3); self[v::image_speed] = 0;
  self[v::image_alpha] = 1;
  self[v::image_xscale] = 10;
  self[v::image_yscale] = 10;
  line(4); self[v::alpha_min] = 0;
  self[v::alarm][0] = 1;
  self[v::alarm][1] = 5;
  // Without a jet the burst stays where it was made.
  line(5); if (instance_exists(ob_player)) {
    self[v::x] = ob_player[v::x];
    self[v::y] = ob_player[v::y];
  }
  line(6); self[v::in] = instance_create_depth(self[v::x], self[v::y], self[v::depth] - 10, ob_outline_explosion);
  self[v::in][v::t] = 0.4;
  self[v::in][v::col] = 16777215;
  self[v::in][v::rad_mult] = 3;
  self[v::in][v::outline_fric_mult] = 0.9;
  line(7); self[v::brightness] = 250;
}
