// map_set_get(n): sets n string keys of a ds_map, then reads each back, and
// answers the sum of what was read.
#include "game/lang/Game.h"

GAME_SCRIPT(map_set_get) {
  Value map = ds_map_create();
  line(2); for (Value i = 0; i < argument[0]; ++i) ds_map_set(map, "k" + string(i), i);
  line(3); Value sum = 0;
  line(4); for (Value i = 0; i < argument[0]; ++i) sum += ds_map_find_value(map, "k" + string(i));
  line(5); ds_map_destroy(map);
  line(6); return sum;
}
