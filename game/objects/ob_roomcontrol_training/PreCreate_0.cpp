// ob_roomcontrol_training, PreCreate: the inherited pre-create.
#include "game/lang/Game.h"

GAME_EVENT(ob_roomcontrol_training, PreCreate, 0) { event_inherited(); }
