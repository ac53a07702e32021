// __view_set(prop, view, value): sets a view property and answers it as the
// runtime stored it.
#include "game/lang/Game.h"

GAME_SCRIPT(__view_set) {
  __view_set_internal(argument[0], argument[1], argument[2]);
  line(2); return __view_get(argument[0], argument[1]);
}
