// ob_roomcontrol_squadron, PreCreate: the inherited pre-create.
#include "game/lang/Game.h"

GAME_EVENT(ob_roomcontrol_squadron, PreCreate, 0) { event_inherited(); }
