// sc_give_achievement(name): stands in for the game rules' achievement
// script until it lands.
#include "game/lang/Game.h"

GAME_SCRIPT(sc_give_achievement) {
  return 0;
}
