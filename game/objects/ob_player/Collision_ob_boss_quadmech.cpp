// ob_player, ramming the walker boss: contact row 13.
#include "game/objects/ob_player/Health.h"

GAME_EVENT(ob_player, Collision, ob_boss_quadmech) {
  if (!jet::Created(self)) return;
  jet::ContactDamage(self, other, 13);
}
