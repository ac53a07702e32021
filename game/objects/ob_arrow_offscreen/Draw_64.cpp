// ob_arrow_offscreen, Draw GUI: the marker at its GUI place: backplate, far
// arrow, the arrow of its distance band and the unit's icon, flashing while
// the unit is hit or the marker pops in. Domination missions blink it.
#include "game/objects/ob_arrow_offscreen/ArrowPlacement.h"

GAME_EVENT(ob_arrow_offscreen, Draw, 64) {
  if (!instance_exists(self[v::papa])) return;
  const Value papa = self[v::papa];
  line(2); arrows::GuiPlace(self, global[v::wview], global[v::hview]);
  line(6); self[v::display_color] = self[v::col];
  self[v::backplate_color] = self[v::bplate_col];
  line(8); if (global[v::objective] == "domination") {
    if (ob_gameplay_gui[v::domi_blink_colors] == 1) {
      self[v::alpha_override] = 0;
    } else if (ob_gameplay_gui[v::domi_blink_colors] == -1) {
      self[v::display_color] = 0;
      self[v::backplate_color] = 255;
      self[v::alpha_override] = 1;
      self[v::scale_mod] = 1.2;
    }
  }
  line(17); if (!(papa[v::y] < self[v::room_height] && global[v::hide_markers] < 0 && global[v::dfx_stage] < 0)) return;
  line(18); if (self[v::first_frame]) {
    self[v::first_frame] = 0;
    return;
  }
  line(24); if (papa[v::hit] == 1 || self[v::scale_mod] > 4) shader_set(5);
  line(25); arrows::DrawMarker(self, self[v::display_color], self[v::backplate_color]);
}
