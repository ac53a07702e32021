// ob_player, flying into an enemy laser beam: it hurts only in its firing
// phase, by the beam's own damage (contact row 12).
#include "game/objects/ob_player/Health.h"

GAME_EVENT(ob_player, Collision, ob_enemy_laserbeam) {
  if (!jet::Created(self)) return;
  jet::ContactDamage(self, other, 12);
}
