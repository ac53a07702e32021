#include "game/lang/Game.h"

GAME_SCRIPT(scr_greet) {
  return "Hello, " + string(argument[0]);
}
