// ob_player, ramming the armada's tracks, cannons and turrets: contact row 8.
#include "game/objects/ob_player/Health.h"

GAME_EVENT(ob_player, Collision, ob_hitbox_armada_papa) {
  if (!jet::Created(self)) return;
  jet::ContactDamage(self, other, 8);
}
