// outline_init: stands in for the shared game library's script until it lands.
#include "game/lang/Game.h"

GAME_SCRIPT(outline_init) {
  return 0;
}
