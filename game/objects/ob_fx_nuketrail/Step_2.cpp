// ob_fx_nuketrail, End Step: the warhead descends onto the mission's target
// point; on arrival (once) the screen turns black and white and the
// detonation and a flash begin. It ends when its trail has faded.
#include "game/objects/ob_fx_introdebree/Descent.h"

using namespace game::effects;

GAME_EVENT(ob_fx_nuketrail, Step, 2) {
  Descend(self);
  line(3); if (self[v::shift_x] < 3 && self[v::contact] == 0) {
    line(4); ob_screencontrol[v::use_bnw_shader] = 1;
    line(5); instance_create_depth(-1000, -1000, 100, ob_fx_nuke);
    line(6); self[v::flash] = instance_create_depth(0, 0, -500, ob_flash);
    line(7); self[v::flash][v::brightness] = 250;
    line(8); self[v::flash][v::blink_spd] = 10;
    line(9); self[v::contact] = 1;
  }
  line(11); if (self[v::trail_alpha] < 0.01) instance_destroy();
  line(12); self[v::target_x] = ob_roomcontrol_finalboss[v::aegis_x];
  line(13); self[v::target_y] = ob_roomcontrol_finalboss[v::aegis_y] - 20;
}
