// ob_arrow_hackspot, End Step: only the point whose turn it is in the
// mission's sequence has a marker; it pops in when that turn comes. The
// placement reads view 0 from its camera. A point that is gone takes its
// marker with it.
#include "game/objects/ob_arrow_offscreen/ArrowPlacement.h"

GAME_EVENT(ob_arrow_hackspot, Step, 2) {
  using namespace game::arrows;
  if (!instance_exists(self[v::papa])) {
    instance_destroy();
    return;
  }
  const Value papa = self[v::papa];
  line(2); if (ob_player[v::started] == 1 && self[v::visible]) self[v::scale_mod] = lerp(self[v::scale_mod], 1, 0.3);
  const ViewRect view = CurrentView();
  line(8); ChooseSprites(self, view.w);
  line(15); DistanceBand(self, papa);
  line(22); PlaceOnEdge(self, view, papa[v::x] + self[v::xoff], papa[v::y] + self[v::yoff]);
  line(41); self[v::visible] = papa[v::num] == global[v::objective_progress];
  line(42); if (ob_player[v::dead] == 1) self[v::visible] = false;
  line(43); if (ob_player[v::started] != 1) self[v::image_alpha] = 0;
}
