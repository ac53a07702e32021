// ob_arrow_offscreen, End Step: the pop-in, the sprites of the layout and
// the distance band, and the place just inside the view's edge on the line
// from the view centre to the unit; hidden while the unit is in view.
#include "game/objects/ob_arrow_offscreen/ArrowPlacement.h"

GAME_EVENT(ob_arrow_offscreen, Step, 2) {
  // The unit may be gone since the Step (destroyed by a later Step event).
  if (!instance_exists(self[v::papa])) {
    instance_destroy();
    return;
  }
  const Value papa = self[v::papa];
  line(2); if (instance_exists(ob_player)) {
    if (!ob_player[v::started]) {
      self[v::scale_mod] = min(self[v::scale_mod], 5);
    } else if (ob_player[v::started] == 1 && self[v::visible]) {
      self[v::scale_mod] = lerp(self[v::scale_mod], 1, 0.3);
    }
  }
  line(8); arrows::ChooseSprites(self, global[v::wview]);
  line(15); arrows::DistanceBand(self, papa);
  line(22); arrows::PlaceOnEdge(self, arrows::CachedView(), papa[v::x] + self[v::xoff], papa[v::y] + self[v::yoff]);
  line(41); if (papa[v::dead] == 1) {
    instance_destroy();
    return;
  }
  line(42); if (ob_player[v::dead] == 1) self[v::visible] = false;
  line(43); if (ob_player[v::started] != 1) self[v::image_alpha] = 0;
}
