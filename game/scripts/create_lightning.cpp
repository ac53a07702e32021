// create_lightning(start): a new lightning bolt from the start instance, as
// a pair of ob_lightning just in front of the player: a thin, quick
// secondary that finds no targets itself, and the primary that leads it.
// Their ids stay in the caller's in_sec and in_prim.
#include "game/lang/Game.h"

namespace game {
namespace {

// Both bolts stand at the caller's place, one depth in front of the player.
Value NewBolt(Instance& self, const Value& start) {
  const Value bolt = instance_create_depth(self[v::x], self[v::y], ob_player[v::depth] - 1, ob_lightning);
  bolt[v::start_id] = start;
  bolt[v::search_angle] = Of(start)[v::image_angle];
  return bolt;
}

}  // namespace
}  // namespace game

GAME_SCRIPT(create_lightning) {
  // Both callers run while the player lives; without a player there is no
  // depth to stand in front of, so no bolt is started.
  if (!instance_exists(ob_player)) return 0;
  line(1); self[v::in_sec] = NewBolt(self, argument[0]);
  line(4); with (self[v::in_sec]) {
    self[v::target_finder] = 0;
    self[v::lightning_t] = 0.5;
    self[v::lightning_spd] = 1.25;
    self[v::min_width] = 1;
    self[v::max_add_width] = 2;
    self[v::shuffle_amount] = 140;
    self[v::shuffle_dir_amount] = 80;
    self[v::pulse_width] = 0.25;
    self[v::pulse_amplitude] = 3;
  }
  line(15); self[v::in_prim] = NewBolt(self, argument[0]);
  line(18); self[v::in_prim][v::secondary_id] = self[v::in_sec];
  line(19); self[v::in_prim][v::primary] = 1;
  line(20); if (global[v::sys_effects] == 0) {
    for (const Slot bolt : {v::in_sec, v::in_prim}) {
      self[bolt][v::lightning_points] = 4;
      self[bolt][v::noise_iterations] = 4;
    }
  }
  return 0;
}
