// intercept_course_alt(): an unused older form; does nothing.
#include "game/lang/Game.h"

GAME_SCRIPT(intercept_course_alt) { return 0; }
