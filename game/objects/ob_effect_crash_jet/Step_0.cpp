// ob_effect_crash_jet, Step: a steady speed while gravity bends the heading
// down, flames or the smoke-then-fire countdown, and the looping fire sound.
#include "game/lang/Game.h"

namespace {
void Burn(game::Instance& self, const game::Value& system, const game::Value& type) {
  using namespace game;
  for (int n = 0; n < 5; ++n) {
    const Value a = random(360);
    part_particles_create(system, self[v::x] + lengthdir_x(random(16), a), self[v::y] + lengthdir_y(random(16), a), type, 1);
  }
}
}  // namespace

GAME_EVENT(ob_effect_crash_jet, Step, 0) {
  self[v::speed] = self[v::spd];
  line(2); self[v::spawnTimer] -= 1;
  line(3); if (self[v::draw_flame] == 1) Burn(self, global[v::ps_crashjet_fire], global[v::pt_crashjet_fire]);
  line(4); if (self[v::draw_smoke] == 1 && self[v::draw_flame] == 0) {
    const Value left = self[v::alarm][2];
    if (left >= 0 && left < 20) {
      Burn(self, global[v::ps_crashjet_fire], global[v::pt_crashjet_fire]);
    } else if (left >= 20 && left <= 70) {
      Burn(self, global[v::ps_crashjet_smoke], global[v::pt_crashjet_smoke]);
    }
  }
  line(11); self[v::image_angle] = self[v::direction];
  line(12); audio_emitter_gain(self[v::sndem_thrustfire], global[v::won] ? Value(0) : Value(global[v::sys_sfx_volume]));
  audio_emitter_position(self[v::sndem_thrustfire], self[v::x], self[v::y], 0);
  if (self[v::snd_start] == 0) {
    audio_play_sound_on(self[v::sndem_thrustfire], 92, 1, 2);
    self[v::snd_start] = 1;
  }
  line(18); if (instance_exists(ob_twins)) {
    global[v::twin_last_x] = self[v::x];
    global[v::twin_last_y] = self[v::y];
  }
  line(22); if (self[v::follow_me] == 1) {
    global[v::vic_camera_follow_x] = self[v::x];
    global[v::vic_camera_follow_y] = self[v::y];
  }
}
