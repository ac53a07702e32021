// instance_nth_nearest(x, y, obj, n): the n-th nearest instance of obj to the
// point (the nearest for n below 1, the farthest past the count); noone when
// there is none.
#include "game/lang/Game.h"

GAME_SCRIPT(instance_nth_nearest) {
  Value n = min(max(1, argument[3]), instance_number(argument[2]));
  line(2); Value queue = ds_priority_create();
  line(3); Value nearest = -4;
  line(4); with (argument[2]) {
    line(5); ds_priority_add(queue, self[v::id], distance_to_point(argument[0], argument[1]));
  }
  line(7); for (Value k = 0; k < n; ++k) nearest = ds_priority_delete_min(queue);
  line(8); ds_priority_destroy(queue);
  line(9); return nearest;
}
