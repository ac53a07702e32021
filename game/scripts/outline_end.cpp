// outline_end(): back to the default shader after an outlined draw.
#include "game/lang/Game.h"

GAME_SCRIPT(outline_end) {
  shader_reset();
  return 0;
}
