// ob_camera, PreCreate: the parent's.
#include "game/lang/Game.h"

GAME_EVENT(ob_camera, PreCreate, 0) { event_inherited(); }
