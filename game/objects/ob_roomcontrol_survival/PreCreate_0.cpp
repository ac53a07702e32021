// ob_roomcontrol_survival, PreCreate: the inherited pre-create.
#include "game/lang/Game.h"

GAME_EVENT(ob_roomcontrol_survival, PreCreate, 0) { event_inherited(); }
