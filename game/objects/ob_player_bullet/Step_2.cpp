// Empty on purpose: it keeps a parent's end step from running for bullets.
#include "game/lang/Game.h"

GAME_EVENT(ob_player_bullet, Step, 2) {}
