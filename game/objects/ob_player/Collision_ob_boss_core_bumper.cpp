// ob_player, ramming the core's armoured bumpers: contact row 9.
#include "game/objects/ob_player/Health.h"

GAME_EVENT(ob_player, Collision, ob_boss_core_bumper) {
  if (!jet::Created(self)) return;
  jet::ContactDamage(self, other, 9);
}
