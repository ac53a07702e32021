// ob_listener, Create: the listener looks into the room, z up.
#include "game/lang/Game.h"

GAME_EVENT(ob_listener, Create, 0) { audio_listener_orientation(0, 1, 0, 0, 0, 1); }
