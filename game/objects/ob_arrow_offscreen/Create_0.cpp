// ob_arrow_offscreen, Create: no unit yet (its creator sets `papa`), hidden,
// a 5-fold pop-in, white on a black backplate.
#include "game/lang/Game.h"

GAME_EVENT(ob_arrow_offscreen, Create, 0) {
  self[v::papa] = -4;
  self[v::pad] = 0;
  self[v::inner] = 60;
  line(2); self[v::depth] = irandom_range(-5, 5) - 90;
  line(3); self[v::image_speed] = 0;
  self[v::image_alpha] = 0;
  self[v::spr_distance] = self[v::sprite_index];
  self[v::first_frame] = 1;
  line(4); self[v::xoff] = 0;
  self[v::yoff] = 0;
  self[v::icon] = 0;
  self[v::scale_mod] = 5;
  self[v::col] = 16777215;
  self[v::bplate_col] = 0;
  self[v::alpha_override] = 0;
  self[v::type] = 0;
  // Full alpha until a jet gives the first distance.
  self[v::pdist] = 0;
}
