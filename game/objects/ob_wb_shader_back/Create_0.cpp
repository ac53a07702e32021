// ob_wb_shader_back, Create: no white or black screen to begin with.
#include "game/lang/Game.h"

GAME_EVENT(ob_wb_shader_back, Create, 0) { global[v::white_black_screen] = -1; }
