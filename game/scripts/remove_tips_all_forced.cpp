// remove_tips_all_forced: every tip leaves at once, done or not: its
// completion time is set past the point where a marked tip may leave.
#include "game/lang/Game.h"

GAME_SCRIPT(remove_tips_all_forced) {
  with (ob_gameplay_gui) {
    line(2); for (Value i = ds_list_size(self[v::tip_remove]) - 1; i >= 0; --i) {
      line(3); ds_list_set(self[v::tip_complete_t], i, 4);
      line(4); ds_list_set(self[v::tip_remove], i, 1);
    }
  }
  return 0;
}
