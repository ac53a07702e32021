#include "game/objects/PlayerRockets.h"

GAME_EVENT(ob_player_rocket, Draw, 0) {
  rockets::DrawWithRing(self, 25);
  line(8); rockets::DrawHackProgress(self);
}
