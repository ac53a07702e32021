// Stand-in until the boss issue of ob_serpent lands: the serpent's boss bar
// and health as the mission controllers read them (no head, no body, no
// fight yet).
#include "game/lang/Game.h"

GAME_EVENT(ob_serpent, Create, 0) {
  self[v::boss_tag] = "serpent";
  global[v::boss_id] = self[v::id];
  global[v::boss_hp_max] = 4500;
  global[v::boss_hp] = global[v::boss_hp_max];
  global[v::boss_hp_prev] = global[v::boss_hp_max];
  self[v::hp] = global[v::boss_hp_max];
  self[v::use_max_hp] = global[v::boss_hp_max];
  self[v::dead] = 0;
}
