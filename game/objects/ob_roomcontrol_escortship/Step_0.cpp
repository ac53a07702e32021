// Stand-in until the Mission controllers issue lands: ob_roomcontrol_escortship does nothing here yet.
#include "game/lang/Game.h"

GAME_EVENT(ob_roomcontrol_escortship, Step, 0) {}
