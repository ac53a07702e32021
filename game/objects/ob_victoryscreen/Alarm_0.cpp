// ob_victoryscreen, Alarm 0: the jingle's lead-in is over; the results
// music may start once it has ended.
#include "game/lang/Game.h"

GAME_EVENT(ob_victoryscreen, Alarm, 0) { self[v::intro_ended] = 1; }
