// Stand-in until the Shared game library (second half) issue lands: sc_particle_effect_crash(type, x1, y1, x2, y2, count, spacing, trace) lays the debris trail; here it lays nothing.
#include "game/lang/Game.h"

GAME_SCRIPT(sc_particle_effect_crash) {
  return 0;
}
