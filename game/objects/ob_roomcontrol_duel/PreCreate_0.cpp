// ob_roomcontrol_duel, PreCreate: the inherited pre-create.
#include "game/lang/Game.h"

GAME_EVENT(ob_roomcontrol_duel, PreCreate, 0) { event_inherited(); }
