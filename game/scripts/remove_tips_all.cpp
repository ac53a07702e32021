// remove_tips_all: marks every tip for removal; unfinished tips stay until
// their goal is met.
#include "game/lang/Game.h"

GAME_SCRIPT(remove_tips_all) {
  with (ob_gameplay_gui) {
    line(2); for (Value i = ds_list_size(self[v::tip_remove]) - 1; i >= 0; --i) ds_list_set(self[v::tip_remove], i, 1);
  }
  return 0;
}
