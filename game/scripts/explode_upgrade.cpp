// Stand-in until the game rules issue lands: explode_upgrade(x, y) adds the
// arcade upgrade's blast where a shot ends; here it adds nothing.
#include "game/lang/Game.h"

GAME_SCRIPT(explode_upgrade) {
  return 0;
}
