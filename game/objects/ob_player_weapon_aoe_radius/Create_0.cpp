// The blast sounds and shakes where it is made; it hurts only a step later
// (Alarm 0), when its creator has written its radius and damage.
#include "game/objects/PlayerWeapons.h"

GAME_EVENT(ob_player_weapon_aoe_radius, Create, 0) {
  self[v::damage_source] = "generic";
  self[v::sx] = self[v::x];
  self[v::sy] = self[v::y];
  // Without a jet the sound stays at the blast and nothing shakes.
  const bool jet = weapons::PlayerPresent();
  line(2); if (global[v::aoe_cam_sound]) {
    if (jet && point_distance(ob_player[v::x], ob_player[v::y], self[v::x], self[v::y]) < 300) {
      self[v::pDir] = point_direction(ob_player[v::x], ob_player[v::y], self[v::x], self[v::y]);
      self[v::sx] = ob_player[v::x] + lengthdir_x(300, self[v::pDir]);
      self[v::sy] = ob_player[v::y] + lengthdir_y(300, self[v::pDir]);
    }
    if (global[v::quiet_explosion_timer] < 0) sc_make_boom(self[v::sx], self[v::sy], "small");
  }
  line(3); self[v::quiet_explo] = 0;
  line(4); if (global[v::aoe_cam_shake]) {
    if (jet) {
      sc_camera_set_shake(2 - min(2, point_distance(self[v::x], self[v::y], ob_player[v::x], ob_player[v::y]) / 60), 10);
    }
  } else {
    self[v::quiet_explo] = 1;
  }
  line(5); self[v::aoe] = 0;
  self[v::dmg] = 0;
  self[v::hitable] = 0;
  self[v::eff] = 1;
  self[v::eff_circle] = 1;
  line(6); self[v::alarm][0] = 1;
  self[v::alarm][1] = 2;
  line(7); self[v::owner] = 0;
}
