// ob_arcadescorescreen, Create: the arcade score screen's set-up; the shared
// score-screen script keeps the screen's state in this instance.
#include "game/lang/Game.h"

GAME_EVENT(ob_arcadescorescreen, Create, 0) { draw_score_screen(1); }
