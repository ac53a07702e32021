// ob_cloud, Step: during the intro the clouds scroll past at the jet's
// thrust and wrap round; always they follow the camera a little (parallax).
#include "game/objects/ob_defeat/PlayerState.h"

using game::effects::PlayerState;

GAME_EVENT(ob_cloud, Step, 0) {
  const bool intro = PlayerState(v::started) != 1;
  line(2); if (intro) {
    line(3); self[v::fac] = PlayerState(v::cutscene_slowmo) ? 0.1 : 1;
    line(4); {
      const Value thrust = PlayerState(v::force_thrust_max);
      self[v::intro_offset] += (thrust + thrust * self[v::parallax_mod] * 0.05) * self[v::fac];
    }
  }
  line(6); self[v::x] = self[v::xstart] + __view_get(0, 0) * (self[v::parallax_mod] * 0.05) -
                        self[v::intro_offset] * 1.25;
  line(7); if (intro && self[v::x] < -300) self[v::intro_offset] -= self[v::room_width];
}
