// ob_arrow_hackspot, collision with an edge strip: shows the strip's frame.
#include "game/lang/Game.h"

GAME_EVENT(ob_arrow_hackspot, Collision, ob_collisionbox_arrow_offscreen) {
  self[v::image_index] = other[v::index];
}
