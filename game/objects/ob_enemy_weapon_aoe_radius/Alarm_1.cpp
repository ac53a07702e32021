// ob_enemy_weapon_aoe_radius, Alarm 1: the blast is over.
#include "game/lang/Game.h"

GAME_EVENT(ob_enemy_weapon_aoe_radius, Alarm, 1) {
  self[v::hitable] = 0;
  line(2); instance_destroy();
}
