// roomcontrol_step(): the sky follows the jet's height, from back_color_hi at
// the top of the room to back_color_lo at the bottom (not limited beyond).
// Without a jet (destroyed, or not placed yet) the sky keeps the colour of
// the last height seen, where reading the missing jet's y would stop the game.
#include "game/lang/Game.h"

GAME_SCRIPT(roomcontrol_step) {
  if (instance_exists(ob_player)) {
    self[v::back_color] =
        merge_colour(self[v::back_color_hi], self[v::back_color_lo], ob_player[v::y] / self[v::room_height]);
  } else if (Value(self[v::back_color]).Kind() == KIND_UNSET) {
    self[v::back_color] = self[v::back_color_hi];
  }
  line(2);
  __background_set_colour(self[v::back_color]);
  line(3);
  return 0;
}
