// ob_started_gui, Draw GUI: the current count in the middle of the screen,
// above the jet's line of flight.
#include "game/lang/Game.h"

GAME_EVENT(ob_started_gui, Draw, 64) {
  if (self[v::disabled] || self[v::waiting]) return;
  line(3); if (self[v::first_frame]) {
    self[v::first_frame] = false;
    return;
  }
  line(7); if (self[v::sprite_index] == -1) return;
  // The count one goes once it has been up for a normal stage length.
  line(9); if (instance_exists(ob_player) && self[v::sprite_index] == self[v::spr_one] &&
               ob_player[v::started_timer] > ob_player[v::started_timer_max]) {
    return;
  }
  line(12); DrawSpriteExtDirect(self[v::sprite_index], self[v::image_index], global[v::window_width] / 2,
                                global[v::window_height] / 2 - 100 * (global[v::window_height] / 540), 1, 1, 0, -1, 1);
}
