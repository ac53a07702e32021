// Stand-in until the Mission controllers issue lands: sc_draw_backplates()
// draws the back plates of the running mission's panels; until then none.
#include "game/lang/Game.h"

GAME_SCRIPT(sc_draw_backplates) {
  return 0;
}
