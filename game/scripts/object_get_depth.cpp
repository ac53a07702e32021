// object_get_depth(obj): the default depth of the object from the table that
// __global_object_depths builds; 0 for an object outside it.
#include "game/lang/Game.h"

GAME_SCRIPT(object_get_depth) {
  Value result = 0;
  line(2); if (argument[0] >= 0 && argument[0] < array_length_1d(global[v::__objectID2Depth])) {
    line(3); result = global[v::__objectID2Depth][argument[0]];
  }
  line(5); return result;
}
