// ob_collisionbox_arrow_offscreen, End Step: a 16-pixel strip along its
// edge of view 0; the side strips leave the corners to the top and bottom.
#include "game/lang/Game.h"


GAME_EVENT(ob_collisionbox_arrow_offscreen, Step, 2) {
  const Value vx = __view_get(0, 0), vy = __view_get(1, 0), vw = __view_get(2, 0), vh = __view_get(3, 0);
  line(2); switch (int(self[v::index].Real())) {
    case 0:
      self[v::x] = vx, self[v::y] = vy + 16, self[v::image_xscale] = 16, self[v::image_yscale] = vh - 32;
      self[v::image_blend] = 65280;
      break;
    case 1:
      self[v::x] = vx + vw - 1, self[v::y] = vy + 16, self[v::image_xscale] = -16, self[v::image_yscale] = vh - 32;
      self[v::image_blend] = 255;
      break;
    case 2:
      self[v::x] = vx, self[v::y] = vy, self[v::image_xscale] = vw, self[v::image_yscale] = 16;
      self[v::image_blend] = 65535;
      break;
    case 3:
      self[v::x] = vx, self[v::y] = vy + vh - 1, self[v::image_xscale] = vw, self[v::image_yscale] = -16;
      self[v::image_blend] = 16776960;
      break;
    default:
      break;
  }
}
