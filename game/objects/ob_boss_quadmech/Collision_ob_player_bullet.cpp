// Stand-in until the boss issue of ob_boss_quadmech lands: this event does nothing yet.
#include "game/lang/Game.h"

GAME_EVENT(ob_boss_quadmech, Collision, ob_player_bullet) {}
