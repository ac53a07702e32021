// Stand-in until the Game rules issue lands: infinite_screen_control()
// draws the infinite mode's counters; until then nothing.
#include "game/lang/Game.h"

GAME_SCRIPT(infinite_screen_control) {
  return 0;
}
