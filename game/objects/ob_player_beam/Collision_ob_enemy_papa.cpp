// Each contact step costs the beam a third of its damage.
#include "game/lang/Game.h"

GAME_EVENT(ob_player_beam, Collision, ob_enemy_papa) {
  self[v::dmg] = self[v::dmg] / self[v::damage_reduction];
}
