// draw_on_minimap(): an empty hook of the minimap.
#include "game/lang/Game.h"

GAME_SCRIPT(draw_on_minimap) {
  return 0;
}
