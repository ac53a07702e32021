// ob_roomcontrol_birdwatcher, PreCreate: the inherited pre-create.
#include "game/lang/Game.h"

GAME_EVENT(ob_roomcontrol_birdwatcher, PreCreate, 0) { event_inherited(); }
