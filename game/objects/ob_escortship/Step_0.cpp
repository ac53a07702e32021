// ob_escortship, Step: the voyage (faster the healthier the ship), its wake,
// damage frames and fires, and sinking once it is lost.
#include "game/lang/Game.h"

namespace {
void LightFire(game::Instance& self) {
  using namespace game;
  self[v::stage] += 1;
  sc_camera_set_shake(4, 15);
  self[v::fire_xmod] = random_range(-150, 150);
  self[v::fire_ymod] = random_range(-30, 0);
  self[v::f] = instance_create(self[v::x] + self[v::fire_xmod], self[v::y] + self[v::fire_ymod], ob_fire_boss);
  Of(self[v::f])[v::xmod] = self[v::fire_xmod];
  Of(self[v::f])[v::ymod] = self[v::fire_ymod];
  Of(self[v::f])[v::papa] = self[v::id];
}
}  // namespace

GAME_EVENT(ob_escortship, Step, 0) {
  // Without ground the sea line is where the ship was placed.
  const Value sea = instance_exists(ob_ground) ? Value(ob_ground[v::y]) : Value(self[v::ystart]);
  if (self[v::dead]) {
    line(2); self[v::y] += 1;
    line(3); if (self[v::y] < sea + 100) {
      sc_camera_set_shake(4, 15);
    } else if (!self[v::gameover]) {
      line(5); self[v::gameover] = 1;
      audio_pause_sync_group(global[v::bgm_sg]);
      ob_defeat[v::trigger] = 1;
      if (!audio_is_playing(35) && !audio_is_playing(36)) {
        audio_play_sound(36, 1, true);
        audio_sound_gain(36, global[v::sys_bgm_volume], 0);
        event_user(0);
      }
    }
  } else {
    line(14); if (ob_player[v::started] == 1) {
      global[v::objective_progress] +=
          (1 / (60 * self[v::objectiveTime])) * (0.5 + (self[v::hp] / self[v::hp_start]) * 0.5);
    }
    line(17); self[v::x] = self[v::startX] + smoothstep(0, 1, clamp(global[v::objective_progress], 0, 1)) *
                                              (self[v::endX] - self[v::startX]);
  }
  line(19); if (!self[v::dead] && global[v::objective_progress] < 1 && random(100) < 10) {
    part_particles_create(global[v::ps_watersplash_alt], self[v::x] - 240, sea + 2, global[v::pt_watersplash_alt], 1);
  }
  line(22); if (self[v::hp] > self[v::hp_start] * 0.66) {
    self[v::image_index] = 0;
  } else if (self[v::hp] > self[v::hp_start] * 0.33) {
    self[v::image_index] = 1;
    if (self[v::stage] == 0) LightFire(self);
  } else {
    self[v::image_index] = 2;
    if (self[v::stage] == 1) LightFire(self);
  }
  line(30); if (self[v::hp] <= 0 && global[v::objective_progress] < 1) {
    ob_player[v::outro] = 1;
    self[v::dead] = 1;
  }
}
