// ob_sys_scroll, End Step: carrying the jet, enemies and shots along with
// the world is still to come; nothing moves with it yet.
#include "game/lang/Game.h"

GAME_EVENT(ob_sys_scroll, Step, 2) {}
