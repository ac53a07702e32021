// ob_player, ramming the battery's engines: contact row 10.
#include "game/objects/ob_player/Health.h"

GAME_EVENT(ob_player, Collision, ob_battery_engine) {
  if (!jet::Created(self)) return;
  jet::ContactDamage(self, other, 10);
}
