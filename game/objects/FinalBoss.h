// The final boss mission's stages: the fight over the city (0), the boss's
// withdrawal upward with the nuke strike (1), the jet's climb through the
// clouds (2) and the fight above them (3).
#pragma once

#include "game/objects/BossRoom.h"
#include "game/scripts/MissionState.h"

namespace game::finalboss {

constexpr int kMission = 40;
constexpr int kHiddenSprite = 184;
constexpr int kKeepFrameSwordSprite = 202;

// 2: the final boss mission has been won in the mode being played.
inline Value CompletionMark() { return MissionCompletion(kMission); }

// The boss leaves the fight: no attacks, hidden from the arrow and camera,
// its attack state reset, an arrow marker shown; a sword keeps its frame
// only while it shows the sword sprite itself.
inline void DeactivateBoss(Instance& self, Instance& other) {
  with (global[v::boss_id]) {
    self[v::deactivated] = 1;
    self[v::hidden] = 1;
    self[v::attack] = "";
    self[v::combo_num] = -1;
    self[v::laser_way] = choose(-1, 1);
    self[v::missile_i] = 100;
    self[v::img_timer] = 0;
    for (int alarm : {6, 1, 2, 3, 4}) self[v::alarm][alarm] = -5;
    self[v::sprite_index] = kHiddenSprite;
    self[v::image_index] = 0;
    for (Slot sword : {v::sword_l, v::sword_r}) {
      const Value blade = self[sword];
      if (instance_exists(blade) && Of(blade)[v::sprite_index] != kKeepFrameSwordSprite) Of(blade)[v::img] = 0;
    }
    self[v::draw_up_arrow] = 1;
  }
}

// Stage 0: at 70 % of the boss's health the withdrawal begins.
inline void FightOverTheCity(Instance& self, Instance& other) {
  self[v::aegis_y_shift] -= 0.05;
  if (!(global[v::boss_hp] < global[v::boss_hp_max] * 0.7)) return;
  self[v::boss_stage] = 1;
  if (CompletionMark() < 2) instance_create_depth(0, 0, 100000, ob_fx_nuketrail);
  DeactivateBoss(self, other);
}

// Stage 1: the boss speeds upward and is parked far above the view; once
// the nuke has gone (or the wait has run out) the climb begins, with the
// mid-mission call on a fresh entry of a mission not yet won.
inline void Withdraw(Instance& self) {
  self[v::over_clouds_timer] -= 1;
  self[v::aegis_y_shift] -= 0.1;
  const Value boss = global[v::boss_id];
  if (instance_exists(boss)) {
    if (Of(boss)[v::y] > -500) {
      Of(boss)[v::y_spd] = lerp(Of(boss)[v::y_spd], -20, 0.025);
    } else {
      Of(boss)[v::y] = -3000;
    }
  }
  if (!instance_exists(ob_fx_nuketrail) && !instance_exists(ob_fx_nuke) && self[v::over_clouds_timer] < 0) {
    self[v::boss_stage] = 2;
    if (global[v::show_finalboss_mid_scene] && CompletionMark() < 2) {
      sc_run_ingame_dialogue("Dialogue/final_boss_pre_mission.csv", 1, -1);
    }
  }
}

// Stage 2, while no radio call runs: the jet climbs by itself; above the
// room's top it is set down over the ground in the sky above the clouds,
// and the boss comes back 3000 above the ground. Without a jet or ground
// there is no height to test or to land at, and the climb waits.
inline void ClimbToTheClouds(Instance& self, Instance& other) {
  ob_player[v::flytoclouds] = 1;
  if (!instance_exists(ob_player) || !instance_exists(ob_ground)) return;
  if (!(ob_player[v::y] < -500)) return;
  ob_player[v::y] = ob_ground[v::y] - 250;
  ob_player[v::flytoclouds] = 0;
  self[v::flash] = instance_create_depth(0, 0, -500, ob_flash);
  Of(self[v::flash])[v::brightness] = 250;
  Of(self[v::flash])[v::blink_spd] = 5;
  instance_destroy(ob_cloudcontrol_night, true);
  instance_destroy(ob_cloud, true);
  with (global[v::boss_id]) {
    self[v::deactivated] = 0;
    self[v::hidden] = 0;
    self[v::y] = ob_ground[v::y] - 3000;
    self[v::img_timer] = 240;
    self[v::draw_up_arrow] = 0;
  }
  ob_player[v::disable_smoke_step] = 1;
  clear_particles();
  roomcontrol_dusk(1);
  self[v::roomcontrol] = 1;
  self[v::boss_stage] = 3;
}

}  // namespace game::finalboss
