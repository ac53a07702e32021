// ob_roomcontrol_quadtank, PreCreate: the inherited pre-create.
#include "game/lang/Game.h"

GAME_EVENT(ob_roomcontrol_quadtank, PreCreate, 0) { event_inherited(); }
