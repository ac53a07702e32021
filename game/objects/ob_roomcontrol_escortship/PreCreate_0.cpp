// ob_roomcontrol_escortship, PreCreate: the inherited pre-create.
#include "game/lang/Game.h"

GAME_EVENT(ob_roomcontrol_escortship, PreCreate, 0) { event_inherited(); }
