// ob_defeat, Draw: the HUD and the controller draw the defeat screen from
// this object's variables; it draws nothing itself.
#include "game/lang/Game.h"

GAME_EVENT(ob_defeat, Draw, 0) {}
