// create_tip(text, action): appends a control tip to the HUD's six tip
// lists: off screen, no progress, not complete, not marked for removal.
#include "game/lang/Game.h"

GAME_SCRIPT(create_tip) {
  with (ob_gameplay_gui) {
    line(2); ds_list_add(self[v::tip_x], 0);
    line(3); ds_list_add(self[v::tip_text], argument[0]);
    line(4); ds_list_add(self[v::tip_goal], argument[1]);
    line(5); ds_list_add(self[v::tip_goal_progress], 0);
    line(6); ds_list_add(self[v::tip_complete_t], 0);
    line(7); ds_list_add(self[v::tip_remove], 0);
  }
  return 0;
}
