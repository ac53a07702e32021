// ob_arrow_boss, Draw GUI: places the picture's view on the boss for the
// next frame, cuts the picture to shape, draws the arrow (flashing while the
// boss is hit) and the picture over it. In the first frame and during a
// white or black screen flash only the picture is drawn.
#include "game/objects/ob_arrow_boss/BossArrow.h"
#include "game/objects/ob_arrow_offscreen/ArrowPlacement.h"

namespace {

using namespace game;
using namespace game::bossarrow;

void FrameTheBoss(Instance& self) {
  if (!surface_exists(self[v::surf])) {
    self[v::surf] = surface_create(self[v::view_size], self[v::view_size]);
    if (HasView(self)) __view_set(kSurface, self[v::view_id], self[v::surf]);
  }
  const Value papa = self[v::papa];
  if (instance_exists(papa) && HasView(self)) {
    __view_set(0, self[v::view_id], papa[v::x] - self[v::view_size] / 2);
    __view_set(1, self[v::view_id], papa[v::y] - self[v::view_size] / 2);
  }
  draw_set_alpha(self[v::image_alpha]);
  draw_set_colour(-1);
  surface_set_target(self[v::surf]);
  draw_set_blend_mode(3);
  draw_sprite_ext(kPictureMask, 0, self[v::view_size] / 2, self[v::view_size] / 2, 1, 1, 0, c_white, 1);
  draw_set_blend_mode(bm_normal);
  surface_reset_target();
  if (instance_exists(papa) && papa[v::hit] == 1) shader_set(kFlashShader);
  draw_sprite_ext(self[v::sprite_index], self[v::image_index], self[v::dx], self[v::dy], 1, 1, 1, -1, self[v::image_alpha]);
  shader_reset();
}

}  // namespace

GAME_EVENT(ob_arrow_boss, Draw, 64) {
  if (!self[v::visible]) return;
  line(2); game::arrows::GuiPlace(self, __view_get(2, 0), __view_get(3, 0));
  line(5); draw_set_alpha(1);
  line(6); if (self[v::first_frame] || round(global[v::white_black_screen]) != -1) {
    HideView(self);
    self[v::first_frame] = 0;
  } else if (instance_exists(ob_player)) {
    line(9); FrameTheBoss(self);
  } else {
    HideView(self);
  }
  line(30); if (surface_exists(self[v::surf]) && instance_exists(ob_player) && HasView(self)) {
    draw_surface(self[v::surf], self[v::dx] - self[v::view_size] / 2, self[v::dy] - self[v::view_size] / 2);
  }
}
