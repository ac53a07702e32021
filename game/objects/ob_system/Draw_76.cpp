// ob_system, Pre-Draw: the view cache refreshed after this frame's steps
// moved the camera, so every drawing reads where view 0 is now.
#include "game/lang/Game.h"

GAME_EVENT(ob_system, Draw, 76) {
  global[v::xview] = __view_get(0, 0);
  global[v::yview] = __view_get(1, 0);
  global[v::wview] = __view_get(2, 0);
  global[v::hview] = __view_get(3, 0);
}
