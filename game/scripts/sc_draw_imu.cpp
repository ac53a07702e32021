// Stand-in until the In-mission and arcade screens issue lands:
// sc_draw_imu() draws the in-mission objective panel; until then nothing.
#include "game/lang/Game.h"

GAME_SCRIPT(sc_draw_imu) {
  return 0;
}
