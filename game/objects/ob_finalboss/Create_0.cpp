// Stand-in until the boss issue of ob_finalboss lands: the boss bar, no
// swords, and the state the final boss mission control switches (no attacks
// yet).
#include "game/lang/Game.h"

GAME_EVENT(ob_finalboss, Create, 0) {
  self[v::boss_tag] = "finalboss";
  global[v::boss_id] = self[v::id];
  global[v::boss_hp_max] = 6000;
  global[v::boss_hp] = global[v::boss_hp_max];
  global[v::boss_hp_prev] = global[v::boss_hp_max];
  self[v::hp] = global[v::boss_hp_max];
  self[v::sword_l] = noone;
  self[v::sword_r] = noone;
  self[v::deactivated] = 0;
  self[v::hidden] = 0;
  self[v::draw_up_arrow] = 0;
  self[v::x_spd] = 0;
  self[v::y_spd] = 0;
  self[v::fric] = 0.95;
}
