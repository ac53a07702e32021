// ob_started_gui, Step: follows the jet's countdown stage, switching sprite
// and sound when the stage changes and ending itself after the call to
// engage.
#include "game/lang/Game.h"

namespace {

using namespace game;

constexpr int kBeepSound = 137, kEngageSound = 136;

void PlayCountdownSound(int sound) {
  audio_play_sound(sound, 10, false);
  audio_sound_gain(sound, global[v::sys_sfx_volume] * 0.5, 0);
}

// A retry in the same room counts down silently, except in the arcade mode.
void Beep(Instance& self) {
  if ((global[v::last_room] != self[v::room] && self[v::countdown_sound_enabled]) || global[v::current_mode_played] == 2) {
    PlayCountdownSound(kBeepSound);
  }
}

bool Frozen(Instance& self) {
  if (self[v::disabled] || !instance_exists(ob_player)) return true;
  self[v::waiting] = false;
  if (ob_player[v::countdown_wait] >= 0) {
    self[v::waiting] = true;
    return true;
  }
  return bool(ob_system[v::paused]) || instance_exists(ob_inmission_dialogue);
}

// Each count holds on its last frame.
void HoldAnimation(Instance& self, const Value& stage) {
  const double lastFrame = stage < 3 ? 5 : 22;
  if (stage > 3) return;
  if (self[v::image_index] < lastFrame) {
    self[v::image_speed] = 0.5;
  } else {
    self[v::image_speed] = 0;
    self[v::image_index] = lastFrame;
  }
}

void ShowCount(Instance& self, Slot sprite) {
  if (self[v::sprite_index] == self[sprite]) return;
  self[v::sprite_index] = self[sprite];
  Beep(self);
}

void StartEngines() {
  if (ob_player[v::burn_stage] < 1) ob_player[v::burn_stage] = 1;
}

}  // namespace

GAME_EVENT(ob_started_gui, Step, 0) {
  if (Frozen(self)) {
    self[v::image_speed] = 0;
    return;
  }
  line(10); const Value stage = ob_player[v::started_stage];
  HoldAnimation(self, stage);
  line(20); if (stage == -1) self[v::sprite_index] = -1;
  line(21); if (stage == 0 && !self[v::first_frame]) ShowCount(self, v::spr_three);
  line(22); if (stage == 1) ShowCount(self, v::spr_two);
  line(23); if (stage == 2) {
    ShowCount(self, v::spr_one);
    StartEngines();
  }
  line(27); if (stage == 3) {
    if (self[v::sprite_index] != self[v::spr_engage]) {
      self[v::sprite_index] = self[v::spr_engage];
      PlayCountdownSound(kEngageSound);
    }
    StartEngines();
  }
  line(35); if (stage == 4) instance_destroy();
}
