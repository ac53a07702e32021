// get_xp_req(level): the experience an arcade level needs.
#include "game/lang/Game.h"

GAME_SCRIPT(get_xp_req) {
  return 5000 + argument[0] * 5000 * 0.125;
}
