// sc_check_death_damage: the hit instance keeps the hitter's damage-source
// word, so that its kill is later scored by the weapon that made it.
#include "game/lang/Game.h"

GAME_SCRIPT(sc_check_death_damage) {
  self[v::last_damage_source] = other[v::damage_source];
  return 0;
}
