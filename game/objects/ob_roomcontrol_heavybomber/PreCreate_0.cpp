// ob_roomcontrol_heavybomber, PreCreate: the inherited pre-create.
#include "game/lang/Game.h"

GAME_EVENT(ob_roomcontrol_heavybomber, PreCreate, 0) { event_inherited(); }
