// A strike: the boomerang nearly stops in a living target, leaves a small
// quiet blast and an impact, and may not strike again for a while (longer
// on the same target).
#include "game/lang/Game.h"

GAME_EVENT(ob_player_boomerang, Other, 10) {
  if (!(other[v::hp] > 0 && self[v::cd] <= 0)) return;
  line(2); self[v::speed] = self[v::speed] / 20;
  line(3); self[v::cd] = other.Number() != self[v::lasthit] ? Value(15) : Value(20);
  line(4); self[v::lasthit] = other.Number();
  line(5); self[v::aoeob] = instance_create(self[v::x], self[v::y], ob_player_weapon_aoe_radius);
  self[v::aoeob][v::papa] = self.Number();
  line(6); self[v::xxx] = (self[v::x] + other[v::x]) / 2;
  self[v::yyy] = (self[v::y] + other[v::y]) / 2;
  line(7); self[v::imp] = instance_create(self[v::xxx], self[v::yyy], ob_bulletimpact);
  self[v::imp][v::sprite_index] = 360;
  self[v::imp][v::image_angle] = choose(0, 90, 180, 270);
  self[v::imp][v::image_speed] = 1.2;
  line(8); with (self[v::aoeob]) {
    self[v::aoe] = 35;
    self[v::dmg] = self[v::papa][v::dmg];
    self[v::eff] = 0;
    self[v::image_xscale] = self[v::papa][v::aoe] * 0.01;
    self[v::image_yscale] = self[v::papa][v::aoe] * 0.01;
    self[v::eff_circle] = 0;
  }
}
