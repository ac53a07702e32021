#include "game/objects/PlayerRockets.h"

GAME_EVENT(ob_player_rocket_AP, Draw, 0) {
  rockets::DrawWithRing(self, 25);
}
