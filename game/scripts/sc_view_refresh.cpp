// sc_view_refresh(): the controller calls it at creation and room start; the
// views need nothing refreshed, so it does nothing.
#include "game/lang/Game.h"

GAME_SCRIPT(sc_view_refresh) {
  return 0;
}
