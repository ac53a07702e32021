#include "game/objects/PlayerRockets.h"

GAME_EVENT(ob_player_rocket_alt, Collision, ob_boss_parent) {
  rockets::MeetBoss(self, other, 0.8);
}
