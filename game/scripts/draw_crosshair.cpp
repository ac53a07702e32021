// Stand-in until the in-mission and arcade screens issue lands: draw_crosshair(),
// the mouse-aim reticle; here it draws nothing.
#include "game/lang/Game.h"

GAME_SCRIPT(draw_crosshair) { return 0; }
