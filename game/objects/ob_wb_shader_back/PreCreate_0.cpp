// ob_wb_shader_back, PreCreate: the parent's.
#include "game/lang/Game.h"

GAME_EVENT(ob_wb_shader_back, PreCreate, 0) { event_inherited(); }
