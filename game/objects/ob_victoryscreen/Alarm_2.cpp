// ob_victoryscreen, Alarm 2: the victory save, one step after the screen
// appeared, so that it sees everything the Create wrote.
#include "game/lang/Game.h"

GAME_EVENT(ob_victoryscreen, Alarm, 2) { victory_save(); }
