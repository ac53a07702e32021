// update_boss_explosion(x, y, circle end): one frame of a boss's death
// sequence, called from the dying boss's Draw. Three timed stages: a hard
// shake; black and white with a sound, rays, a circle and a series of
// expanding rings; a fading shake with an energy orb and a sky laser. The
// stage lengths are global dfx_time; stage 3 is the end, where it waits for
// its owner. The timer stands while an in-mission dialogue runs.
#include "game/lang/Game.h"

namespace game {
namespace {

constexpr int kRoomWithoutStageSound = 17;
constexpr int kRoomWithoutLaser = 55;
constexpr int kEffectDepth = -10000;

bool SequenceRuns() { return global[v::dfx_stage] >= 0 && global[v::dfx_stage] <= 2; }

void StageOne(Instance& self, const Value& x, const Value& y) {
  line(14); sc_camera_set_shake(2.5, 1);
  line(15); ob_screencontrol[v::use_bnw_shader] = 1;
  line(16); if (global[v::dfx_timer] == 0) {
    if (self[v::room] != kRoomWithoutStageSound) {
      line(18); audio_play_sound(150, 100, false);
      line(19); audio_sound_gain(150, global[v::sys_sfx_volume_main] * 0.85, 0);
    }
    line(21); instance_create_depth(x, y, kEffectDepth, ob_rays);
    line(22); instance_create_depth(x, y, kEffectDepth, ob_circle_explosion);
    line(23); self[v::outlines] = 0;
    line(24); self[v::outlines_max] = 5;
  }
  line(26); if (global[v::dfx_timer] % 25 == 0 && self[v::outlines] <= self[v::outlines_max]) {
    line(27); self[v::in] = instance_create_depth(x, y, kEffectDepth, ob_outline_explosion);
    line(28); self[v::in][v::t] = self[v::outlines] / self[v::outlines_max];
    line(29); self[v::outlines] += 1;
  }
}

// The beam from the boss straight up: its nodes at the laser's own spacing.
void SkyLaser(Instance& self, Instance& other, const Value& x, const Value& y, const Value& circleEnd) {
  line(40); self[v::in] = instance_create_depth(x, y, kEffectDepth, ob_skylaser);
  line(41); self[v::in][v::circle_end] = circleEnd;
  line(42); with (self[v::in]) {
    self[v::targ_x] = x;
    self[v::targ_y] = y - 2000;
    self[v::targ_dir] = point_direction(x, y, self[v::targ_x], self[v::targ_y]);
    self[v::targ_dist] = point_distance(x, y, self[v::targ_x], self[v::targ_y]);
    line(47); self[v::node_num] = max(3, round(self[v::targ_dist] / self[v::node_len]));
    line(48); for (self[v::i] = 0; self[v::i] <= self[v::node_num]; self[v::i] += 1) {
      const Value i = self[v::i];
      self[v::node_dist][i] = self[v::node_base_width];
      self[v::pos] = self[v::targ_dist] * (i / self[v::node_num]);
      self[v::node_x][i] = x + lengthdir_x(self[v::pos], self[v::targ_dir]);
      self[v::node_y][i] = y + lengthdir_y(self[v::pos], self[v::targ_dir]);
    }
  }
}

void StageTwo(Instance& self, Instance& other, const Value& x, const Value& y, const Value& circleEnd) {
  if (self[v::room] == kRoomWithoutStageSound || self[v::room] == kRoomWithoutLaser) return;
  line(33); sc_camera_set_shake((1 - global[v::dfx_timer] / global[v::dfx_time][2]) * 0.6, 1);
  line(34); ob_screencontrol[v::use_bnw_shader] = 1;
  line(35); if (global[v::dfx_timer] == 0) {
    line(36); instance_create_depth(x, y, kEffectDepth - 1, ob_energy_orb);
    SkyLaser(self, other, x, y, circleEnd);
  }
}

}  // namespace
}  // namespace game

GAME_SCRIPT(update_boss_explosion) {
  const Value x = argument[0];
  const Value y = argument[1];
  line(2); if (ob_player[v::dead]) return 0;
  line(3); if (global[v::dfx_stage] >= 0) global[v::white_black_screen] = -1;
  line(5); if (SequenceRuns() && global[v::dfx_timer] > global[v::dfx_time][floor(global[v::dfx_stage])]) {
    global[v::dfx_stage] += 1;
    global[v::dfx_timer] = 0;
  }
  line(9); if (global[v::dfx_stage] == 0) {
    line(10); sc_camera_set_shake(4, 1);
  } else if (global[v::dfx_stage] == 1) {
    StageOne(self, x, y);
  } else if (global[v::dfx_stage] == 2) {
    StageTwo(self, other, x, y, argument[2]);
  }
  line(50); if (SequenceRuns() && !instance_exists(ob_inmission_dialogue)) global[v::dfx_timer] += 1;
  return 0;
}
