// ob_player, ramming the submarine's conning tower, harmless once wrecked: contact row 3.
#include "game/objects/ob_player/Health.h"

GAME_EVENT(ob_player, Collision, ob_submarine_tower) {
  if (!jet::Created(self)) return;
  jet::ContactDamage(self, other, 3);
}
