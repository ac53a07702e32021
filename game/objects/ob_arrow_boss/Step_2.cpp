// ob_arrow_boss, End Step: the arrow on view 0's edge towards the boss's aim
// point, further in than the off-screen arrow; hidden while the boss hides
// its marker, is dead, or the jet is; the picture's view renders only in
// frames in which the arrow shows. A boss that is gone takes its arrow.
#include "game/objects/ob_arrow_boss/BossArrow.h"
#include "game/objects/ob_arrow_offscreen/ArrowPlacement.h"

GAME_EVENT(ob_arrow_boss, Step, 2) {
  using namespace game::bossarrow;
  if (!instance_exists(self[v::papa])) {
    instance_destroy();
    return;
  }
  const Value papa = self[v::papa];
  const game::arrows::ViewRect view = game::arrows::CurrentView();
  line(2); self[v::pad] = 62 * view.w / 960;
  line(3); if (instance_exists(ob_player)) {
    line(4); game::arrows::PlaceOnEdge(self, view, papa[v::x] + self[v::xoff], papa[v::y] + self[v::yoff]);
    line(5); self[v::visible] = 1 - papa[v::dead];
    line(6); if (instance_exists(self[v::boss_parent_id]) && self[v::boss_parent_id][v::hidden]) self[v::visible] = false;
    line(7); if (ob_player[v::dead] == 1) self[v::visible] = false;
    line(8); if (ob_player[v::started] != 1) self[v::image_alpha] = 0;
  }
  line(10); ShowPicture(self, self[v::image_alpha] > 0 && self[v::visible]);
}
