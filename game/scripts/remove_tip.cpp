// remove_tip(index): marks a tip for removal; it leaves once its goal has
// been met and its tick shown. An index that is no current tip is ignored,
// so the six lists keep one length.
#include "game/lang/Game.h"

GAME_SCRIPT(remove_tip) {
  with (ob_gameplay_gui) {
    line(2); if (argument[0] >= 0 && argument[0] < ds_list_size(self[v::tip_remove])) {
      ds_list_set(self[v::tip_remove], argument[0], 1);
    }
  }
  return 0;
}
