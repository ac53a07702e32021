// Stand-in until the boss issue of ob_boss_true_face lands: the inherited pre-create.
#include "game/lang/Game.h"

GAME_EVENT(ob_boss_true_face, PreCreate, 0) { event_inherited(); }
