// The twin jets take this rocket's full damage.
#include "game/objects/PlayerRockets.h"

GAME_EVENT(ob_player_rhive_old, Collision, ob_boss_parent) {
  rockets::MeetBoss(self, other, 1);
}
