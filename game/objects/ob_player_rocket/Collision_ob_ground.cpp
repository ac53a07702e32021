// The sea swallows a rocket without a blast; the ground does not.
#include "game/objects/PlayerRockets.h"

GAME_EVENT(ob_player_rocket, Collision, ob_ground) {
  rockets::MeetSurface(self);
}
