// __background_set(prop, slot, value): sets a property of a background slot
// (made when missing) and answers it as read back.
#include "game/lang/Game.h"

GAME_SCRIPT(__background_set) {
  Value handle = __background_get_element(argument[1]);
  line(2); __background_set_internal(argument[0], argument[1], argument[2], handle);
  line(3); return __background_get_internal(argument[0], argument[1], handle);
}
