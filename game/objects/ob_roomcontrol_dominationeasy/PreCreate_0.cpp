// ob_roomcontrol_dominationeasy, PreCreate: the inherited pre-create.
#include "game/lang/Game.h"

GAME_EVENT(ob_roomcontrol_dominationeasy, PreCreate, 0) { event_inherited(); }
