// ob_player, ramming the nuke warhead (too big to roll through): contact row 7.
#include "game/objects/ob_player/Health.h"

GAME_EVENT(ob_player, Collision, ob_nuke_warhead) {
  if (!jet::Created(self)) return;
  jet::ContactDamage(self, other, 7);
}
