#include "game/objects/ob_player_sword/SwordHits.h"

GAME_EVENT(ob_player_sword, Collision, ob_boss_parent) {
  sword::MarkAndSlow(self, other);
  line(2); weapons::CutSound(self);
}
