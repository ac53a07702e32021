// ob_roomcontrol_dominationtest, PreCreate: the inherited pre-create.
#include "game/lang/Game.h"

GAME_EVENT(ob_roomcontrol_dominationtest, PreCreate, 0) { event_inherited(); }
