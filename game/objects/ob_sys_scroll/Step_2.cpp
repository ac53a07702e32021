// ob_sys_scroll, End Step: the jet (once launched) and the moving things of
// combat are carried along with the world; the jet against its heading's
// push as well, player rockets at half the world's speed.
#include "game/lang/Game.h"

namespace {
using namespace game;

template <typename Target>
void Carry(Instance& self, Instance& other, Target target, const Value& shift) {
  with (target) self[v::x] += shift;
}
}  // namespace

GAME_EVENT(ob_sys_scroll, Step, 2) {
  line(1); if (ob_player[v::started] == 1) {
    line(2); with (ob_player) {
      self[v::x] += other[v::scroll_speed] - other[v::scroll_speed_player_angle];
      line(3); self[v::hspeed] += other[v::scroll_speed] * 0.007 - other[v::scroll_speed_player_angle] * 0.008;
    }
  }
  const Value speed = self[v::scroll_speed];
  line(6); Carry(self, other, ob_enemy_papa, speed);
  line(7); Carry(self, other, ob_player_rocket, speed / 2);
  line(8); Carry(self, other, ob_player_bullet, speed);
  line(9); Carry(self, other, ob_explosion, speed);
  line(10); Carry(self, other, ob_effect_crash_jet, speed);
  line(11); Carry(self, other, ob_player_rocket_proxi, speed);
  line(12); Carry(self, other, ob_particle_explosiontrace, speed);
  line(13); Carry(self, other, ob_fx_explosion_smoke, speed);
}
