// sc_set_bgmtrack(track): stands in for the music script of the shared game
// library until it lands.
#include "game/lang/Game.h"

GAME_SCRIPT(sc_set_bgmtrack) {
  return 0;
}
