// fill_and_sum(n): fills an array with 0 .. n - 1 and answers their sum.
#include "game/lang/Game.h"

GAME_SCRIPT(fill_and_sum) {
  Value items;
  line(2); for (Value i = 0; i < argument[0]; ++i) items[i] = i;
  line(3); Value sum = 0;
  line(4); for (Value i = 0; i < argument[0]; ++i) sum += items[i];
  line(5); return sum;
}
