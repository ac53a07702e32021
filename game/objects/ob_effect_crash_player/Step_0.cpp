// Fire trails the wreck, whose nose follows its falling course.
#include "game/objects/PlayerWeapons.h"

GAME_EVENT(ob_effect_crash_player, Step, 0) {
  weapons::ScatterParticles(self, global[v::ps_crashjet_fire], global[v::pt_crashjet_fire], 4, 16);
  line(5); self[v::image_angle] = self[v::direction];
}
