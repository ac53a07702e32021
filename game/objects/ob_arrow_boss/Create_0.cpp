// ob_arrow_boss, Create: takes a spare view and a 64 x 64 surface for the
// boss's live picture; no boss yet (its creator sets `papa` and
// `boss_parent_id`), hidden.
#include "game/objects/ob_arrow_boss/BossArrow.h"

GAME_EVENT(ob_arrow_boss, Create, 0) {
  using namespace game::bossarrow;
  self[v::view_id] = FreeView();
  line(2); self[v::view_size] = 64;
  self[v::surf] = surface_create(self[v::view_size], self[v::view_size]);
  line(3); if (HasView(self)) {
    const Value view = self[v::view_id];
    __view_set(kVisible, view, 1);
    __view_set(2, view, self[v::view_size]);
    __view_set(3, view, self[v::view_size]);
    __view_set(kPortWidth, view, self[v::view_size]);
    __view_set(kPortHeight, view, self[v::view_size]);
    __view_set(kSurface, view, self[v::surf]);
  }
  line(9); self[v::boss_parent_id] = -4;
  self[v::papa] = -4;
  self[v::pad] = 0;
  self[v::inner] = 60;
  line(10); self[v::depth] = irandom_range(-5, 5) - 90;
  self[v::image_speed] = 0;
  self[v::image_alpha] = 0;
  self[v::first_frame] = 1;
  self[v::xoff] = 0;
  self[v::yoff] = 0;
}
