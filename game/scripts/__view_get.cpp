// __view_get(property, view): stands in for the shared game library's view
// query until it lands; answers the camera-less default of 0.
#include "game/lang/Game.h"

GAME_SCRIPT(__view_get) {
  return 0;
}
