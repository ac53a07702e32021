// round_ignore_string(value): a string as it is, any other value rounded.
#include "game/lang/Game.h"

GAME_SCRIPT(round_ignore_string) {
  if (is_string(argument[0])) return argument[0];
  line(2); return round(argument[0]);
}
