// An enemy bullet is thrown back outwards as the player's, in its own look;
// a counted reflection beyond the drone's limit sets it off.
#include "game/lang/Game.h"

GAME_EVENT(ob_player_armor, Collision, ob_bullet_papa) {
  self[v::bul] = instance_create(other[v::x], other[v::y], ob_player_bullet);
  Value bullet = self[v::bul];
  line(2); bullet[v::sprite_index] = other[v::sprite_index];
  bullet[v::owner] = 1;
  bullet[v::speed_mod] = max(other[v::speed] * 1.5, 10);
  bullet[v::direction] = self[v::image_angle];
  bullet[v::image_angle] = bullet[v::direction];
  bullet[v::dmg] = 50;
  bullet[v::lifetime] = 240;
  bullet[v::alarm][0] = 240;
  bullet[v::homing_mult] = 8;
  line(11); instance_destroy(other.Number(), false);
  line(12); self[v::reflect_num] = self[v::alt_behaviour] ? Value(4) : Value(3);
  line(13); if (self[v::reflect_cooldown] <= 0) {
    self[v::reflect_cooldown] = 4;
    self[v::reflected] += 1;
    if (self[v::reflected] > self[v::reflect_num]) event_user(0);
  }
}
