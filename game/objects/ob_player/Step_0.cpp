// ob_player, Step: ground contact (a crash, or a bounce in arcade mode),
// the collision-mask guard, held damage landing or cancelled by a roll, and
// the intro engine sound before launch.
#include "game/objects/ob_player/JetCommon.h"

namespace {

using namespace game;

void GroundContactStatistics() {
  if (global[v::sys_os] == os_console) switch_save_data_mount(global[v::switch_account_id]);
  ini_open_custom("debug_stat_hits.ini");
  ini_write_real("Collision", Value("mission_no_") + string(global[v::current_mission_played]), 0);
  ini_write_real("Stat", "Hitstaken", global[v::debug_hitstaken]);
  ini_close();
  if (global[v::sys_os] == os_console) {
    switch_save_data_commit();
    switch_save_data_unmount();
  }
  if (global[v::debug_hitstaken] > 3000) global[v::debug_hitstaken] = 0;
}

void Crash(Instance& self) {
  self[v::hit_flash] = 0;
  if (global[v::location] == "ocean") self[v::should_explode] = 0;
}

void Bounce(Instance& self) {
  global[v::bgm_hit_mod] = -0.2;
  jet::PlayOnce(jet::kHitSound, 1, 1, 1.1);
  if (!(audio_is_playing(jet::kMusicSting) > 0.5)) {
    audio_play_sound(jet::kMusicSting, 1, false);
    audio_sound_gain(jet::kMusicSting, global[v::sys_bgm_volume] * 2, 0);
  }
  global[v::d_grid_start] = 1;
  jet::SetOnAll(ob_screencontrol, v::grid_color, 255);
  sc_camera_set_shake(8, 6);
  instance_create(self[v::x], self[v::y], ob_player_hit_vfx);
  jet::HitStop(5);
  self[v::_dir] = self[v::direction];
  self[v::y] = ob_ground[v::y] - 1;
  self[v::speed] = 0;
  motion_add(90 + angle_difference(270, self[v::_dir]) / 2, 8);
  jet::NewFlash(self, 0, 0, 80, 10);
}

void GroundContact(Instance& self) {
  if (!instance_exists(ob_ground) || !(self[v::y] > ob_ground[v::y]) || self[v::stall_mod] || !self[v::started]) return;
  if (self[v::hp] > 0) sc_give_achievement("ach_faceplant");
  if (global[v::debug_collectstats] == 1 && self[v::hp] > 0) GroundContactStatistics();
  if (global[v::current_mode_played] != 2) {
    Crash(self);
    self[v::hp] = -100;
    return;
  }
  if (!(self[v::hp] > 0)) return;
  self[v::hp] -= global[v::ac_damage_factor] * 10;
  if (self[v::hp] <= 0) {
    Crash(self);
  } else {
    Bounce(self);
  }
}

void HeldDamage(Instance& self) {
  if (self[v::delay_damage_timer] > 0) self[v::delay_damage_timer] -= 1;
  if (self[v::delay_damage_timer] <= 0) {
    self[v::delay_damage_timer] = 0;
    if (self[v::delay_damage] > 0) {
      self[v::hp] -= self[v::delay_damage];
      self[v::delay_damage] = 0;
      jet::NewFlash(self, 0, 0, 80, 10);
      if (global[v::ac_delay_damage] > 3) jet::PlayOnce(jet::kHitSound, 1, 1, 1.1);
      sc_camera_set_shake(4, 6);
      instance_create(self[v::x], self[v::y], ob_player_hit_vfx);
      jet::HitStop(10);
      global[v::bgm_hit_mod] = -0.2;
    }
  }
  // A roll while damage is held is a perfect evasion: the damage is gone.
  if ((self[v::roll_mode] == 1 || self[v::tip_roll] || self[v::outro]) && self[v::delay_damage] > 0) {
    jet::SetOnAll(ob_screencontrol, v::grid_color, 32768);
    const Value flare = instance_create(self[v::x], self[v::y], ob_attackblink);
    self[v::flare] = flare;
    flare[v::papa] = self[v::id];
    flare[v::primarycolor] = 32768;
    flare[v::secondarycolor] = 16777215;
    for (Slot mod : {v::ver_mod1, v::hor_mod1, v::ver_mod2, v::hor_mod2}) flare[mod] = 0.2;
    jet::SetOnAll(ob_mod_shield, v::active_time, -999);
    self[v::delay_damage_timer] = 0;
    self[v::delay_damage] = 0;
    sc_firerate_boost();
  }
}

void IntroEngineSound(Instance& self) {
  if (self[v::started]) return;
  if (!(audio_is_playing(jet::kIntroEngine) > 0.5) && self[v::intro_engine_sound_timer] > 0) {
    audio_play_sound(jet::kIntroEngine, 0, true);
    audio_sound_pitch(jet::kIntroEngine, 0.5);
  }
  if (self[v::burn_stage] == 0) audio_sound_gain(jet::kIntroEngine, global[v::sys_sfx_volume], 0);
  if (self[v::burn_stage] == 1) {
    audio_sound_gain(jet::kIntroEngine, 0, 1000);
    if (self[v::intro_engine_sound_timer] > 0) self[v::intro_engine_sound_timer] -= 1;
  }
  if (self[v::intro_engine_sound_timer] <= 0) audio_stop_sound(jet::kIntroEngine);
}

}  // namespace

GAME_EVENT(ob_player, Step, 0) {
  if (!jet::Created(self)) return;
  GroundContact(self);
  line(30); if (!self[v::outro] && self[v::mask_index] != jet::kJetMask) {
    self[v::mask_index] = jet::kJetMask;
    show_debug_message("Mask index reset");
  }
  line(35); HeldDamage(self);
  line(60); IntroEngineSound(self);
}
