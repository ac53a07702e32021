#include "game/objects/PlayerRockets.h"

GAME_EVENT(ob_player_rocket_proxi, Collision, ob_ground) {
  rockets::MeetSurface(self);
}
