// ob_player, ramming the first boss: contact row 1.
#include "game/objects/ob_player/Health.h"

GAME_EVENT(ob_player, Collision, ob_boss_first) {
  if (!jet::Created(self)) return;
  jet::ContactDamage(self, other, 1);
}
