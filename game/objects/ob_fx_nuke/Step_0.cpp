// ob_fx_nuke, Step: an animation that slows as it nears its end, on the
// target point, while the HUD's white overlay rises; once the white-out is
// complete colour returns, a second flash fires and the lights go out.
#include "game/lang/Game.h"

GAME_EVENT(ob_fx_nuke, Step, 0) {
  self[v::img_spd] = (self[v::img_num] - self[v::img]) * 0.01;
  self[v::img] += self[v::img_spd];
  line(2); if (self[v::img] >= self[v::img_num]) instance_destroy();
  line(3); self[v::image_index] = self[v::img];
  line(4); self[v::x] = ob_roomcontrol_finalboss[v::aegis_x];
  self[v::y] = ob_roomcontrol_finalboss[v::aegis_y];
  line(5); const Value white = ob_gameplay_gui[v::white_transition_alpha] + 0.005;
  ob_gameplay_gui[v::white_transition_alpha] = white;
  line(6); if (white >= 1.1) {
    line(7); ob_gameplay_gui[v::white_transition_alpha] = 0;
    line(8); ob_screencontrol[v::use_bnw_shader] = 0;
    line(9); self[v::flash] = instance_create_depth(0, 0, -500, ob_flash);
    line(10); self[v::flash][v::brightness] = 250;
    line(11); self[v::flash][v::blink_spd] = 5;
    line(12); ob_roomcontrol_finalboss[v::lightswitch] = 0;
    line(13); instance_destroy();
  }
}
