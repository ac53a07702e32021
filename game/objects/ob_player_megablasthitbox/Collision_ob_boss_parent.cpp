// Each boss contact stops the game a moment and weakens the box by a fifth.
#include "game/objects/PlayerWeapons.h"

GAME_EVENT(ob_player_megablasthitbox, Collision, ob_boss_parent) {
  other[v::hit] = 1;
  weapons::SlowByBlow(self, other);
  line(3); self[v::dmg] *= 0.8;
}
