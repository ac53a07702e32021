// ob_sys_scroll, PreCreate.
#include "game/lang/Game.h"

GAME_EVENT(ob_sys_scroll, PreCreate, 0) { event_inherited(); }
