// ob_player, End Step: the jet's flight model, one fixed sequence of phases
// each frame. It runs after motion and the collision events, so what it
// writes to the speed moves the jet in the next frame, and hits taken in
// this frame's collisions are seen here.
#include "game/objects/ob_player/Flight.h"
#include "game/objects/ob_player/Health.h"
#include "game/objects/ob_player/PrimaryGun.h"
#include "game/objects/ob_player/Sequences.h"
#include "game/objects/ob_player/Surroundings.h"
#include "game/objects/ob_player/Weapons.h"

namespace {

using namespace game;

// The gun type's handling factors for this frame, from the base values.
void GunTypeFactors(Instance& self) {
  if (self[v::gun_type] == 0) {
    self[v::use_minigun_reload_time] = self[v::minigun_reload_time];
    self[v::use_max_speed_thrust] = self[v::max_speed_thrust];
    self[v::use_max_speed_aftrbrn] = self[v::max_speed_aftrbrn];
    self[v::use_accel] = 1;
    self[v::use_bank_spd] = 1;
    self[v::use_bank_spd_afterburn] = 1;
    return;
  }
  const Value g = floor(self[v::gun_type]);
  self[v::use_minigun_reload_time] = self[v::minigun_reload_time] * self[v::gun_reload_multiplier][g];
  self[v::use_max_speed_thrust] = self[v::max_speed_thrust] * self[v::player_thrust_speed][g];
  self[v::use_max_speed_aftrbrn] = self[v::max_speed_aftrbrn] * self[v::player_afterburn_speed][g];
  self[v::use_accel] = self[v::player_acceleration][g];
  self[v::use_bank_spd] = self[v::player_bank_speed][g];
  self[v::use_bank_spd_afterburn] = self[v::player_bank_speed_boost][g];
}

// Switching a toggle setting off releases what its toggle latched.
void ToggleSettings(Instance& self) {
  const struct {
    Slot setting, mode, latch;
  } toggles[] = {{v::acc_thrust_toggle, v::toggle_thrust_mode, v::thrust_toggle},
                 {v::acc_afterburner_toggle, v::toggle_afterburn_mode, v::afterburn_toggle},
                 {v::acc_minigun_toggle, v::toggle_minigun_mode, v::minigun_toggle}};
  for (const auto& toggle : toggles) {
    self[toggle.mode] = 0;
    if (global[toggle.setting] == 1) {
      self[toggle.mode] = 1;
    } else {
      self[toggle.latch] = 0;
    }
  }
}

void OverchargeCounter(Instance& self) {
  if (!self[v::overcharge]) return;
  self[v::overcharge_t] += 1;
  if (self[v::overcharge_t] >= self[v::overcharge_freq]) {
    self[v::overcharge_t] -= self[v::overcharge_freq];
    self[v::overcharge_num] = min(self[v::overcharge_num] + 1, self[v::overcharge_max]);
  }
}

bool WeaponsAvailable(Instance& self) {
  return self[v::dead] == 0 && !global[v::won] && self[v::started] == 1 && !self[v::outro];
}

}  // namespace

GAME_EVENT(ob_player, Step, 2) {
  if (!jet::Created(self)) return;
  GunTypeFactors(self);
  line(2); if (self[v::init_movement]) {
    self[v::init_movement] = 0;
    self[v::max_speed] = self[v::use_max_speed_thrust];
  }
  line(3); self[v::prev_angle] = self[v::image_angle];
  for (Slot tip : jet::kTipFlags) self[tip] = 0;
  line(5); ToggleSettings(self);
  line(6); if (self[v::sprite_index] == jet::kEndingSceneJet) {
    // The ending scene plays its own animation; the rest of the flight
    // model waits.
    jet::EndingScene(self);
    return;
  }
  line(7); if (self[v::dash_invinci_timer] > -100) self[v::dash_invinci_timer] -= 1;
  line(8); OverchargeCounter(self);

  line(10); jet::MissionStart(self);
  line(20); jet::Outro(self);
  line(30); jet::GroundStall(self);
  line(40); jet::NearMissDetection(self);
  line(50); jet::EngineSoundMix(self);
  line(60); if (!self[v::final_cutscene]) self[v::smokeActive] = 0;
  line(70); if (WeaponsAvailable(self) && !self[v::stalling]) {
    jet::Thrust(self);
    line(72); jet::RollAndDash(self);
    line(74); jet::Afterburner(self);
    line(76); jet::Steering(self);
    line(78); jet::PrimaryGun(self);
  }
  line(80); jet::EngineSmoke(self);
  line(90); jet::Death(self);
  line(95); jet::HitReaction(self);
  line(100); jet::Invulnerability(self);
  line(110); jet::SpriteFrame(self);
  line(120); jet::SpeedCapGravityAndEdges(self);
  line(130); jet::SpeedLines(self);
  line(140); jet::FrameBooks(self);
  line(150); if (WeaponsAvailable(self)) jet::WeaponPhase(self);
  line(160); jet::ClosingUpdates(self);
}
