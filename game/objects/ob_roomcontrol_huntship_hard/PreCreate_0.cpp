// ob_roomcontrol_huntship_hard, PreCreate: the inherited pre-create.
#include "game/lang/Game.h"

GAME_EVENT(ob_roomcontrol_huntship_hard, PreCreate, 0) { event_inherited(); }
