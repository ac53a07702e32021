#include "game/objects/ob_player_bullet/BulletHits.h"

GAME_EVENT(ob_player_bullet, Collision, ob_enemy_papa) {
  bullet::FireCheck(self, other);
  line(2); bullet::BookHit(self, true);
  line(3); instance_destroy();
}
