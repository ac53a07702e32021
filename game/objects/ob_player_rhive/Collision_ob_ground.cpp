#include "game/objects/PlayerRockets.h"

GAME_EVENT(ob_player_rhive, Collision, ob_ground) {
  rockets::MeetSurface(self);
}
