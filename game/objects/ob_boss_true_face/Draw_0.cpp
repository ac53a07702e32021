// Stand-in until the boss issue of ob_boss_true_face lands: this event does nothing yet.
#include "game/lang/Game.h"

GAME_EVENT(ob_boss_true_face, Draw, 0) {}
