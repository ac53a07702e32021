// Bosses: a wreck lets the bullet through; a rolling twin jet is hit but
// does not stop it.
#include "game/objects/ob_player_bullet/BulletHits.h"

GAME_EVENT(ob_player_bullet, Collision, ob_boss_parent) {
  if (!other[v::destroyed]) {
    // A fire on a submarine part burns where the part is aimed at.
    line(2); if (bullet::FireCheck(self, other) && object_get_parent(other[v::object_index]) == ob_submarine.number) {
      self[v::flame][v::xmod] = other[v::targeting_xoff];
      self[v::flame][v::ymod] = other[v::targeting_yoff];
    }
    line(6); bullet::BookHit(self, true);
    line(7); self[v::othername] = object_get_name(other[v::object_index]);
    line(8); if (self[v::othername] == "ob_twin_1" || self[v::othername] == "ob_twin_2") {
      if (other[v::roll_mode] == 0) instance_destroy();
    } else {
      instance_destroy();
    }
  }
}
