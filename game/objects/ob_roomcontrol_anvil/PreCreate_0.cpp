// ob_roomcontrol_anvil, PreCreate: the inherited pre-create.
#include "game/lang/Game.h"

GAME_EVENT(ob_roomcontrol_anvil, PreCreate, 0) { event_inherited(); }
