// ob_gameplay_gui, alarm 11: the controller arms it on a window change;
// the display has nothing to redo then.
#include "game/lang/Game.h"

GAME_EVENT(ob_gameplay_gui, Alarm, 11) {}
