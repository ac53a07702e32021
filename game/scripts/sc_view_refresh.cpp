// sc_view_refresh: stands in for the shared game library's script until it lands.
#include "game/lang/Game.h"

GAME_SCRIPT(sc_view_refresh) {
  return 0;
}
