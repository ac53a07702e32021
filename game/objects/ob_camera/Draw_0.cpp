// ob_camera, Draw: the camera draws nothing.
#include "game/lang/Game.h"

GAME_EVENT(ob_camera, Draw, 0) {}
