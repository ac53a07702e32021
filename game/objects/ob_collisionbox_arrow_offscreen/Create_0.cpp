// ob_collisionbox_arrow_offscreen, Create: its creator sets the edge `index`.
#include "game/lang/Game.h"

GAME_EVENT(ob_collisionbox_arrow_offscreen, Create, 0) {}
