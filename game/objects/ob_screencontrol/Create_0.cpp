// Stand-in until the arcade cards, camera and screen control issue lands:
// the black-and-white pass starts off, as the backdrops and the HUD read it.
#include "game/lang/Game.h"

GAME_EVENT(ob_screencontrol, Create, 0) { self[v::use_bnw_shader] = 0; }
