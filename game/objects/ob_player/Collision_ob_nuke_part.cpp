// ob_player, ramming the warhead's sections: contact row 14.
#include "game/objects/ob_player/Health.h"

GAME_EVENT(ob_player, Collision, ob_nuke_part) {
  if (!jet::Created(self)) return;
  jet::ContactDamage(self, other, 14);
}
