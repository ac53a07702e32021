// ob_sys_scroll, Draw: the developer's speed readout beside the jet is still
// to come.
#include "game/lang/Game.h"

GAME_EVENT(ob_sys_scroll, Draw, 0) {}
