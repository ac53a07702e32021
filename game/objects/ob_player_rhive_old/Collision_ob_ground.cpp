#include "game/objects/PlayerRockets.h"

GAME_EVENT(ob_player_rhive_old, Collision, ob_ground) {
  rockets::MeetSurface(self);
}
