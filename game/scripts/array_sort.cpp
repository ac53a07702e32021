// array_sort(array, ascending): a sorted copy of the array (the caller's
// array keeps its order), by way of a ds list.
#include "game/lang/Game.h"

GAME_SCRIPT(array_sort) {
  Value array = argument[0];
  line(2); Value list = ds_list_create();
  line(3); Value n = array_length_1d(array);
  line(4); for (Value i = 0; i < n; ++i) ds_list_set(list, i, array[i]);
  line(5); ds_list_sort(list, argument[1]);
  line(6); for (Value i = 0; i < n; ++i) array[i] = ds_list_find_value(list, i);
  line(7); ds_list_destroy(list);
  line(8); return array;
}
