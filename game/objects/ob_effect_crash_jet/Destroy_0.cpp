// ob_effect_crash_jet, Destroy: the explosion with its debris, shake and
// sound (not in the sea), and the fire sound stops.
#include "game/lang/Game.h"

namespace {
void ThrowPieces(game::Instance& self, game::Value count, double particleType) {
  using namespace game;
  for (Value n = 0; n < count; ++n) {
    sc_create_effect_crash(self[v::x], self[v::y] - 5, self[v::id], 232, 0, irandom(self[v::image_number]), particleType,
                           random_range(0.02, 0.05), self[v::direction], 1 + self[v::speed] / 3,
                           irandom_range(-30, 30), irandom_range(-140, 140), irandom_range(-2, 2),
                           irandom_range(30, 80), 1, 1);
  }
}
}  // namespace

GAME_EVENT(ob_effect_crash_jet, Destroy, 0) {
  if (self[v::should_explode] == 1) {
    line(2); self[v::xx] = instance_create(self[v::x], self[v::y], ob_explosion);
    Of(self[v::xx])[v::aoe] = 16;
    Of(self[v::xx])[v::spawn_traces] = 1;
    // Without a player jet there is nobody to shake the camera for.
    line(5); if (instance_exists(ob_player)) {
      const Value d = point_distance(self[v::x], self[v::y], ob_player[v::x], ob_player[v::y]);
      sc_camera_set_shake(3 - min(3, d / 60), 10);
    }
    line(8); ThrowPieces(self, irandom_range(1, 6), 0);
    line(9); ThrowPieces(self, irandom_range(2, 7), 1);
    line(10); sc_make_boom(self[v::x], self[v::y], "med");
  }
  line(12); audio_emitter_free(self[v::sndem_thrustfire]);
}
