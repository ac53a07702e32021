// ob_enemy_weapon_aoe_radius, Alarm 0: the visible explosion, one step in.
#include "game/lang/Game.h"

GAME_EVENT(ob_enemy_weapon_aoe_radius, Alarm, 0) {
  self[v::hitable] = 1;
  line(2); if (self[v::eff] == 1) {
    self[v::xx] = instance_create(self[v::x], self[v::y], ob_explosion);
  } else if (self[v::eff] == 2) {
    self[v::xx] = instance_create(self[v::x], self[v::y], ob_fx_explosion_smoke);
  } else {
    return;
  }
  line(7); Of(self[v::xx])[v::aoe] = self[v::aoe] / 2;
  Of(self[v::xx])[v::spawn_traces] = 1;
}
