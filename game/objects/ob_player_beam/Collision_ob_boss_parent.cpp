#include "game/lang/Game.h"

GAME_EVENT(ob_player_beam, Collision, ob_boss_parent) {
  self[v::dmg] = self[v::dmg] / self[v::damage_reduction];
}
