// ob_collisionbox_arrow_offscreen, PreCreate: the parent's.
#include "game/lang/Game.h"

GAME_EVENT(ob_collisionbox_arrow_offscreen, PreCreate, 0) { event_inherited(); }
