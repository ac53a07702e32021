#include "game/objects/ob_player_sword/SwordHits.h"

GAME_EVENT(ob_player_sword, Collision, ob_enemy_papa) {
  if (sword::MarkAndSlow(self, other)) global[v::duel_player_kills] += 1;
  line(2); weapons::CutSound(self);
}
