// ob_player, ramming the battery boss: contact row 5.
#include "game/objects/ob_player/Health.h"

GAME_EVENT(ob_player, Collision, ob_battery) {
  if (!jet::Created(self)) return;
  jet::ContactDamage(self, other, 5);
}
