// ob_roomcontrol_throughknifes, PreCreate: the inherited pre-create.
#include "game/lang/Game.h"

GAME_EVENT(ob_roomcontrol_throughknifes, PreCreate, 0) { event_inherited(); }
