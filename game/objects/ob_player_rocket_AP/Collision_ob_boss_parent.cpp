#include "game/objects/PlayerRockets.h"

GAME_EVENT(ob_player_rocket_AP, Collision, ob_boss_parent) {
  rockets::MeetBoss(self, other, 0.8, [] { event_user(0); });
}
