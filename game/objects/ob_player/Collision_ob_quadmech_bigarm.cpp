// ob_player, ramming the walker's big arm: contact row 11.
#include "game/objects/ob_player/Health.h"

GAME_EVENT(ob_player, Collision, ob_quadmech_bigarm) {
  if (!jet::Created(self)) return;
  jet::ContactDamage(self, other, 11);
}
