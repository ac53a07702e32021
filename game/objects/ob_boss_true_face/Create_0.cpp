// Stand-in until the boss issue of ob_boss_true_face lands: the eyes' height on the
// face, which the screen control's lens flares read while the eyes glow.
#include "game/lang/Game.h"

GAME_EVENT(ob_boss_true_face, Create, 0) { self[v::eye_y][0] = 0; }
