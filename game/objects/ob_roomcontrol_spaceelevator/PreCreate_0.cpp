// ob_roomcontrol_spaceelevator, PreCreate: the inherited pre-create.
#include "game/lang/Game.h"

GAME_EVENT(ob_roomcontrol_spaceelevator, PreCreate, 0) { event_inherited(); }
