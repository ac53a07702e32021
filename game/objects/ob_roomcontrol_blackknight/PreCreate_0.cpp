// ob_roomcontrol_blackknight, PreCreate: the inherited pre-create.
#include "game/lang/Game.h"

GAME_EVENT(ob_roomcontrol_blackknight, PreCreate, 0) { event_inherited(); }
