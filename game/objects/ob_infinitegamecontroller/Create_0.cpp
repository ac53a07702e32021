// Stand-in until the infinite arcade mode issue lands: the arcade
// controller's state that the game controller reads (wave, freeze, drops).
#include "game/lang/Game.h"

GAME_EVENT(ob_infinitegamecontroller, Create, 0) {
  self[v::wave] = 0;
  self[v::freeze] = 0;
  self[v::cir_drop_one] = 0;
}
