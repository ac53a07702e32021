// Stand-in until the Game rules issue lands: the hit instance keeps the hitter's damage-source word.
#include "game/lang/Game.h"

GAME_SCRIPT(sc_check_death_damage) {
  self[v::last_damage_source] = other[v::damage_source];
  return 0;
}
