// room_to_gui_x(x): a room x through view 0 onto the GUI layer; unclamped.
#include "game/lang/Game.h"

GAME_SCRIPT(room_to_gui_x) {
  return (argument[0] - __view_get(0, 0)) / __view_get(2, 0) * global[v::window_width];
}
