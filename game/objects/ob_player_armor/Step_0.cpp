// Ease to its place on the jet's ring (without a jet the ring stays where it
// was), face outwards, and fire the opening fan once.
#include "game/objects/ob_player_armor/ArmorDrone.h"
#include "game/objects/PlayerWeapons.h"

GAME_EVENT(ob_player_armor, Step, 0) {
  const bool jet = weapons::PlayerPresent();
  self[v::add_ang] = lerp(self[v::add_ang], self[v::add_ang_target], 0.1);
  line(2); if (jet) self[v::angle] = ob_player[v::shield_drone_ang] + self[v::add_ang];
  line(3); if (jet) self[v::distance] = lerp(self[v::distance], ob_player[v::shield_drone_dist], 0.1);
  line(4); if (jet) {
    self[v::pos_x] = lerp(self[v::pos_x], ob_player[v::x], 0.6);
    self[v::pos_y] = lerp(self[v::pos_y], ob_player[v::y], 0.6);
  }
  line(5); self[v::x] = self[v::pos_x] + lengthdir_x(self[v::distance], self[v::angle]);
  self[v::y] = self[v::pos_y] + lengthdir_y(self[v::distance], self[v::angle]);
  line(6); self[v::image_angle] = self[v::angle];
  line(7); if (self[v::initial_blast]) {
    self[v::initial_blast] = 0;
    self[v::bul_num] = 3;
    self[v::bul_spread] = 10;
    if (self[v::alt_behaviour]) {
      self[v::bul_num] = 6;
      self[v::bul_spread] = 20;
    }
    armor::FireFan(self, self[v::bul_num], self[v::bul_spread]);
  }
  line(8); self[v::reflect_cooldown] -= 1;
}
