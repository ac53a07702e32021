// Each boss contact stops the game a moment and weakens the box by a fifth.
#include "game/lang/Game.h"

GAME_EVENT(ob_player_megablasthitbox, Collision, ob_boss_parent) {
  other[v::hit] = 1;
  ob_camera[v::roomspeed_mod] = other[v::hp] <= self[v::dmg] ? Value(0.1) : Value(0.2);
  line(3); self[v::dmg] *= 0.8;
}
