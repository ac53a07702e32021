// Stand-in until the issue of the training targets lands: the fields the
// off-screen arrow reads of its unit, at their creation values.
#include "game/lang/Game.h"

GAME_EVENT(ob_target_generic, Create, 0) {
  self[v::dead] = 0;
  self[v::hit] = 0;
}
