// room_to_gui_y(y): a room y through view 0 onto the GUI layer; unclamped.
#include "game/lang/Game.h"

GAME_SCRIPT(room_to_gui_y) {
  return (argument[0] - __view_get(1, 0)) / __view_get(3, 0) * global[v::window_height];
}
