// pause_sounds: stands in for the shared game library's script until it lands.
#include "game/lang/Game.h"

GAME_SCRIPT(pause_sounds) {
  return 0;
}
