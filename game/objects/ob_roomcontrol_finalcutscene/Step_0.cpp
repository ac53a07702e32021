// ob_roomcontrol_finalcutscene, Step. The normal ending: once the closing
// call is over the jet runs its start sequence again (no countdown sound)
// and, once started, climbs while it is steered toward the middle of the
// room. The new-game-plus ending holds the jet still and brings its scene in
// when the call reaches line 11.
#include "game/lang/Game.h"

namespace {
using namespace game;
constexpr int kEndingStartBanner = 1277;
constexpr int kEndingSceneLine = 11;

void StartLiftOff(Instance& self, Instance& other) {
  self[v::skipped_intro] = 1;
  line(4); with (ob_player) {
    self[v::burn_stage] = 1;
    self[v::started_stage] = 2;
    self[v::cam_compensate] *= 0;
    self[v::y] = self[v::y_default_pos];
  }
  line(10); ob_started_gui[v::spr_one] = kEndingStartBanner;
  ob_started_gui[v::countdown_sound_enabled] = 0;
  line(13); ob_player[v::final_cutscene] = 1;
}

void HoldForNewGamePlus(Instance& self, Instance& other) {
  ob_camera[v::offset] = 1;
  line(20); with (ob_player) {
    self[v::speed] = 0;
    self[v::started] = 0;
    self[v::burn_stage] = 0;
    self[v::started_stage] = -1;
  }
  line(26); ob_started_gui[v::disabled] = 1;
}

void FollowTheDialogue(Instance& self) {
  if (global[v::dial_current_pointer] == kEndingSceneLine && self[v::last_dial] < kEndingSceneLine) {
    instance_create_depth(0, ob_player[v::y] - 32, 100, ob_finalscene_ngp);
  }
  line(33); self[v::last_dial] = global[v::dial_current_pointer];
}

void SteerTheClimb(Instance& self) {
  if (!ob_player[v::started]) return;
  line(37); ob_player[v::flytoclouds] = 1;
  line(38); ob_player[v::x] += (self[v::room_width] / 2 + 48 - ob_player[v::x]) * 0.05;
}
}  // namespace

GAME_EVENT(ob_roomcontrol_finalcutscene, Step, 0) {
  if (self[v::skipped_intro] == 0 && self[v::newgameplus_ver] == 0 && !instance_exists(ob_inmission_dialogue)) {
    StartLiftOff(self, other);
  }
  line(15); if (self[v::skipped_intro] == 1) ob_player[v::burn_index_off] += 0.4;
  line(18); if (self[v::newgameplus_ver] == 1) HoldForNewGamePlus(self, other);
  line(29); if (instance_exists(ob_player)) {
    if (self[v::newgameplus_ver] == 1) {
      FollowTheDialogue(self);
    } else {
      SteerTheClimb(self);
    }
  }
  line(40); roomcontrol_step();
}
