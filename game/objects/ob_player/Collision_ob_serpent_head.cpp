// ob_player, ramming the serpent's head: contact row 6.
#include "game/objects/ob_player/Health.h"

GAME_EVENT(ob_player, Collision, ob_serpent_head) {
  if (!jet::Created(self)) return;
  jet::ContactDamage(self, other, 6);
}
