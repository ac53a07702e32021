#include "game/lang/Game.h"

GAME_EVENT(obj_counter, Create, 0) {
  self[v::counter] = 0;
}
