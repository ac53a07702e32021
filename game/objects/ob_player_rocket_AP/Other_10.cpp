// The pierce: a small blast without a picture (the first one harder), an
// impact just ahead, the shell stopped almost dead and the next pierce
// sooner and a little harder.
#include "game/lang/Game.h"

GAME_EVENT(ob_player_rocket_AP, Other, 10) {
  if (!(self[v::hit_timer] < 0)) return;
  line(2); self[v::aoeob] = instance_create(self[v::x], self[v::y], ob_player_weapon_aoe_radius);
  self[v::aoeob][v::papa] = self.Number();
  line(3); with (self[v::aoeob]) {
    self[v::aoe] = 35;
    if (self[v::papa][v::firsthit]) {
      self[v::dmg] = self[v::papa][v::firsthit_damage];
      self[v::papa][v::firsthit] = 0;
    } else {
      self[v::dmg] = self[v::papa][v::dmg];
    }
    self[v::eff] = 0;
    self[v::image_xscale] = self[v::papa][v::aoe] * 0.01;
    self[v::image_yscale] = self[v::papa][v::aoe] * 0.01;
    self[v::eff_circle] = 0;
  }
  line(12); instance_create(self[v::x] + lengthdir_x(5, self[v::direction]),
                            self[v::y] + lengthdir_y(5, self[v::direction]), ob_bulletimpact);
  line(13); self[v::spd] = self[v::bounce_counter] * 0.01;
  self[v::spd_plus] = 0;
  self[v::hit_timer] = self[v::hit_timer_default];
  self[v::hit_timer_default] -= 1;
  self[v::speed_growth_rate] += 0.015;
  self[v::dmg] += 0.25;
  self[v::bounce_counter] += 1;
}
