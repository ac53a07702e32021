// ob_gameplay_gui, Clean Up: the six tip lists are runtime resources that
// outlive the instance unless destroyed here, on destruction and at the
// room's end alike.
#include "game/lang/Game.h"

GAME_EVENT(ob_gameplay_gui, CleanUp, 0) {
  ds_list_destroy(self[v::tip_x]);
  line(2); ds_list_destroy(self[v::tip_text]);
  line(3); ds_list_destroy(self[v::tip_goal]);
  line(4); ds_list_destroy(self[v::tip_goal_progress]);
  line(5); ds_list_destroy(self[v::tip_complete_t]);
  line(6); ds_list_destroy(self[v::tip_remove]);
}
