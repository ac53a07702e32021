// The twin jets take the bomb's full damage.
#include "game/objects/PlayerRockets.h"

GAME_EVENT(ob_player_bomb, Collision, ob_boss_parent) {
  rockets::MeetBoss(self, other, 1);
}
