// What the armour's shield drone does in several events: fire one of its
// own bullets, and blast.
#pragma once

#include "game/lang/Game.h"

namespace game::armor {

inline void FireBullet(Instance& self, const Value& direction) {
  self[v::bul] = instance_create(self[v::x], self[v::y], ob_player_bullet);
  Value bullet = self[v::bul];
  bullet[v::spd] = self[v::speed] * 0.6 + 5;
  bullet[v::papa] = self.Number();
  bullet[v::disable_collision_timer] = 5;
  bullet[v::speed_mod] = 11;
  bullet[v::direction] = direction;
  bullet[v::dmg] = 10;
  bullet[v::lifetime] = 360;
  bullet[v::alarm][0] = 360;
  bullet[v::owner] = 0;
}

// `count` bullets fanned evenly over `spread` degrees about the facing.
inline void FireFan(Instance& self, const Value& count, const Value& spread) {
  for (Value i = 0; i < count; i += 1) FireBullet(self, self[v::image_angle] + (i / (count - 1) - 0.5) * spread);
}

}  // namespace game::armor
