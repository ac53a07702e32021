// ob_arrow_hackspot, Draw GUI: backplate, far arrow, distance arrow and the
// hack-point icon in the marker's own colours, flashing while it pops in.
#include "game/objects/ob_arrow_offscreen/ArrowPlacement.h"

GAME_EVENT(ob_arrow_hackspot, Draw, 64) {
  using namespace game::arrows;
  if (!instance_exists(self[v::papa])) return;
  const Value papa = self[v::papa];
  line(2); GuiPlace(self, __view_get(2, 0), __view_get(3, 0));
  line(17); if (!(papa[v::y] < self[v::room_height] && global[v::sys_debug_disablehud] <= 1 && global[v::dfx_stage] < 0)) {
    return;
  }
  line(18); if (self[v::first_frame]) {
    self[v::first_frame] = 0;
    return;
  }
  line(24); if (self[v::scale_mod] > 4) shader_set(5);
  line(25); DrawMarker(self, self[v::col], self[v::bplate_col]);
}
