// ob_dangercontrol, End Step: follows the jet, raises the wrong-way warning
// in the room's side strips, ends the rocket warning when no rocket is near
// and plays the warning loop of the stage (the all-clear when it ends).
#include "game/lang/Game.h"

namespace game {
namespace {

// The looping warnings of stages 1 to 4 and their share of the effects gain.
constexpr double kStageLoops[] = {37, 38, 39, 40};
constexpr double kStageGains[] = {0.3, 0.6, 0.9, 1};
constexpr double kAllClear = 111;

void StopLoopsBut(double keep) {
  for (double loop : kStageLoops) {
    if (loop != keep && audio_is_playing(loop)) audio_stop_sound(loop);
  }
}

}  // namespace
}  // namespace game

GAME_EVENT(ob_dangercontrol, Step, 2) {
  // Without a jet the controller stays where it is and no strip is entered.
  if (instance_exists(ob_player)) {
    line(2); self[v::x] = ob_player[v::x];
    self[v::y] = ob_player[v::y];
    line(3); const Value px = ob_player[v::x], width = self[v::wrongway_width];
    if (px < width) {
      global[v::wrongway_stage] = 1;
      global[v::wrongway_side] = "left";
    }
    line(4); if (px > self[v::room_width] - width) {
      global[v::wrongway_stage] = 1;
      global[v::wrongway_side] = "right";
    }
    line(5); if (width < px && px < self[v::room_width] - width && global[v::wrongway_stage] != 0) {
      global[v::wrongway_stage] = 2;
    }
  }
  line(7); if (!global[v::lock_danger]) {
    if (!instance_exists(ob_enemy_rocket_papa)) {
      line(8); if (self[v::existed_last_frame] || !instance_exists(ob_enemy1_rocket)) {
        if (global[v::danger_stage] != 0) global[v::danger_stage] = 5;
        self[v::near_missiles_nubmer] = 0;
        self[v::existed_last_frame] = 0;
      }
    } else {
      line(11); self[v::near_rocket] = instance_nearest(self[v::x], self[v::y], ob_enemy_rocket_papa);
      line(12); if (distance_to_object(self[v::near_rocket]) > global[v::danger_stage0_radius]) {
        if (global[v::danger_stage] != 0) global[v::danger_stage] = 5;
        self[v::near_missiles_nubmer] = 0;
      }
      line(14); self[v::existed_last_frame] = 1;
    }
  }
  line(16); if (global[v::won]) global[v::danger_stage] = 0;
  line(17); if (global[v::danger_stage] == 0) {
    if (global[v::danger_stage] != self[v::last_d_stage]) {
      audio_play_sound(game::kAllClear, 1, false);
      audio_sound_gain(game::kAllClear, global[v::sys_sfx_volume], 0);
    }
    game::StopLoopsBut(-1);
  }
  line(23); self[v::last_d_stage] = global[v::danger_stage];
  line(24); for (int stage = 1; stage <= 4; ++stage) {
    if (global[v::danger_stage] != stage) continue;
    const double loop = game::kStageLoops[stage - 1];
    if (!audio_is_playing(loop)) audio_play_sound(loop, 1, true);
    audio_sound_gain(loop, global[v::sys_sfx_volume] * game::kStageGains[stage - 1], 0);
    game::StopLoopsBut(loop);
  }
}
