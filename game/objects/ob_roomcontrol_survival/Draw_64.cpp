// ob_roomcontrol_survival, Draw GUI: nothing; the hack points mark the targets.
#include "game/lang/Game.h"

GAME_EVENT(ob_roomcontrol_survival, Draw, 64) {}
