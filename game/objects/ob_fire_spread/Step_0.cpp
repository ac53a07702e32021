// The fire rides its enemy and burns the area around it in silent, unseen
// ticks until its time is up or the enemy is gone.
#include "game/lang/Game.h"

GAME_EVENT(ob_fire_spread, Step, 0) {
  self[v::alive_timer] -= 1;
  line(2); if (!instance_exists(self[v::parent]) || self[v::alive_timer] < 0) {
    instance_destroy();
    return;
  }
  line(3); self[v::x] = self[v::parent][v::x] + self[v::xmod];
  self[v::y] = self[v::parent][v::y] + self[v::ymod];
  line(4); if (self[v::alive_timer] % self[v::damage_interval] == 0) {
    global[v::aoe_cam_shake] = 0;
    global[v::aoe_cam_sound] = 0;
    self[v::aoeob] = instance_create(self[v::x], self[v::y], ob_player_weapon_aoe_radius);
    global[v::aoe_cam_shake] = 1;
    global[v::aoe_cam_sound] = 1;
    Value damage = self[v::damage];
    with (self[v::aoeob]) {
      self[v::aoe] = 35;
      self[v::dmg] = damage;
      self[v::eff] = 0;
      self[v::image_xscale] = 0.35;
      self[v::image_yscale] = 0.35;
      self[v::eff_circle] = 0;
      self[v::damage_source] = "bullet";
    }
  }
  line(5); self[v::timer] -= 1;
  line(6); if (self[v::timer] <= 0) {
    self[v::timer] = irandom_range(self[v::freqMin], self[v::freqMax]);
    part_particles_create(global[v::ps_boss_fire], self[v::x] + random_range(-10, 10),
                          self[v::y] + random_range(-10, 10), global[v::pt_boss_fire], 1);
  }
}
