// Stand-in until the Game rules issue lands: draw_tip_button(sprite, frame,
// x, y) draws one key cap or button icon; until then nothing.
#include "game/lang/Game.h"

GAME_SCRIPT(draw_tip_button) {
  return 0;
}
