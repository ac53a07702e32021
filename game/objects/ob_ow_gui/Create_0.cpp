// Stand-in until the overworld issue lands: the map screen starts with its
// navigation panel closed, which the game controller reads.
#include "game/lang/Game.h"

GAME_EVENT(ob_ow_gui, Create, 0) {
  self[v::navigation] = 0;
}
