// ob_player, ramming the submarine's hull: contact row 4.
#include "game/objects/ob_player/Health.h"

GAME_EVENT(ob_player, Collision, ob_submarine_body) {
  if (!jet::Created(self)) return;
  jet::ContactDamage(self, other, 4);
}
