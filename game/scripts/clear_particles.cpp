// clear_particles: stands in for the shared game library's script until it
// lands.
#include "game/lang/Game.h"

GAME_SCRIPT(clear_particles) {
  return 0;
}
