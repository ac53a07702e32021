// ob_player, ramming the core boss: contact row 2.
#include "game/objects/ob_player/Health.h"

GAME_EVENT(ob_player, Collision, ob_boss_core) {
  if (!jet::Created(self)) return;
  jet::ContactDamage(self, other, 2);
}
