// stats_reset: stands in for the shared game library's script until it lands.
#include "game/lang/Game.h"

GAME_SCRIPT(stats_reset) {
  return 0;
}
