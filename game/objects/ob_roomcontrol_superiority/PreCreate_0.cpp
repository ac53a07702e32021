// ob_roomcontrol_superiority, PreCreate: the inherited pre-create.
#include "game/lang/Game.h"

GAME_EVENT(ob_roomcontrol_superiority, PreCreate, 0) { event_inherited(); }
