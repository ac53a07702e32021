// read_map(map, key): the key's value, 0 when the map has none.
#include "game/lang/Game.h"

GAME_SCRIPT(read_map) {
  Value value = ds_map_find_value(argument[0], argument[1]);
  line(2); if (is_undefined(value)) return 0;
  line(3); return value;
}
