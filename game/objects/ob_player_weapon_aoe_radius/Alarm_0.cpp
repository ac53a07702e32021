// The blast goes live for exactly this step's collisions and shows its
// explosion.
#include "game/lang/Game.h"

GAME_EVENT(ob_player_weapon_aoe_radius, Alarm, 0) {
  self[v::hitable] = 1;
  line(2); if (self[v::eff] == 1) {
    if (self[v::quiet_explo]) global[v::less_explosion] = 1;
    self[v::xx] = instance_create(self[v::x], self[v::y], ob_explosion);
    self[v::xx][v::aoe] = self[v::aoe] / 2;
    self[v::xx][v::spawn_traces] = choose(0, 0, 1);
    if (self[v::quiet_explo]) global[v::less_explosion] = 0;
  }
  line(9); if (self[v::eff] == 2) {
    self[v::xx] = instance_create(self[v::x], self[v::y], ob_fx_explosion_smoke);
    self[v::xx][v::aoe] = self[v::aoe] / 2;
    self[v::xx][v::spawn_traces] = 1;
  }
}
