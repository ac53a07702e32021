// ob_camera_faketarget, PreCreate: the parent's.
#include "game/lang/Game.h"

GAME_EVENT(ob_camera_faketarget, PreCreate, 0) { event_inherited(); }
