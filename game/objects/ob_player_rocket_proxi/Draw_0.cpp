#include "game/objects/PlayerRockets.h"

GAME_EVENT(ob_player_rocket_proxi, Draw, 0) {
  rockets::DrawWithRing(self, 25);
}
