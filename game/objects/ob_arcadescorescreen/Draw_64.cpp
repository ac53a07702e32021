// ob_arcadescorescreen, Draw GUI: a frame of the arcade score screen.
#include "game/lang/Game.h"

GAME_EVENT(ob_arcadescorescreen, Draw, 64) { draw_score_screen(0); }
