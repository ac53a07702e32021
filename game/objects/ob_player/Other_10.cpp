// ob_player, user event 0: the jet becomes a wreck. The explosion, the
// camera handed to the crash, the jet hidden, slow motion, debris and fire,
// or a splash for a jet that sank.
#include "game/objects/ob_player/JetCommon.h"

namespace {

using namespace game;

constexpr int kDebrisSprite = 1277;
constexpr int kWreckSprites[4] = {-1, 17, 18, 19};

void SilenceJet() {
  audio_sound_gain(jet::kEngineLoop, 0, 700);
  for (int sound : {4, 10, 17}) audio_sound_gain(sound, 0, 300);
  audio_sound_gain(20, 0, 20);
  audio_play_sound(jet::kDeathTrack, 1, false);
  audio_sound_gain(jet::kDeathTrack, global[v::sys_menu_volume], 0);
}

void Explode(Instance& self) {
  const Value crash = instance_create(self[v::x], self[v::y], ob_effect_crash_player);
  self[v::eff_crash] = crash;
  for (int type = 1; type < 4; ++type) {
    if (self[v::gun_type] == type) crash[v::sprite_index] = kWreckSprites[type];
  }
  if (global[v::custom_player] == 1) crash[v::sprite_index] = self[v::sprite_index];
  crash[v::papa] = self[v::id];
  crash[v::dir] = self[v::direction];
  crash[v::spd] = self[v::speed];
  for (int i = 0; i < 3; ++i) {
    instance_create(self[v::x] + random_range(-40, 40), self[v::y] + random_range(-40, 40), ob_explosion);
  }
  sc_camera_set_shake(12, 30);
}

void Debris(Instance& self, const Value& sprite, int particleType) {
  sc_create_effect_crash(self[v::x], self[v::y] - 5, self[v::id], sprite, 0, irandom_range(0, self[v::image_number]),
                         particleType, random_range(0.05, 0.09), self[v::direction], self[v::speed] / 3 + 1,
                         irandom_range(-30, 30), irandom_range(-30, 30), irandom_range(-2, 2), irandom_range(30, 80), 0,
                         1);
}

}  // namespace

GAME_EVENT(ob_player, Other, 10) {
  if (self[v::dead] != 1) return;
  line(2); if (self[v::dead_sound_i] == 1 && self[v::should_explode] && jet::IsNumber(self[v::snd_explosion])) {
    audio_play_sound_at(self[v::snd_explosion], self[v::x], self[v::y], 0, 1000, 2000, 1, false, 1);
    audio_sound_gain(self[v::snd_explosion], global[v::sys_sfx_volume], 0);
  }
  line(4); SilenceJet();
  line(6); self[v::dead_sound_i] = 0;
  self[v::hit] = 1;
  line(7); with (ob_camera) {
    self[v::dead_trigger] = 1;
    self[v::direction] = other[v::direction];
    self[v::speed] = other[v::speed];
  }
  line(8); self[v::visible] = false;
  line(9); jet::HitStop(20);
  line(10); if (self[v::should_explode]) {
    Explode(self);
  } else if (global[v::location] == "ocean" && instance_exists(ob_ground)) {
    jet::Particles(global[v::ps_watersplash_alt], self[v::x], ob_ground[v::y] + 2, global[v::pt_watersplash_alt], 1);
    sc_camera_set_shake(12, 30);
  }
  line(20); self[v::xlast] = self[v::x];
  self[v::ylast] = self[v::y];
  line(21); for (int i = 0; i < 6; ++i) {
    Debris(self, self[v::sprite_crash0], 0);
    Debris(self, kDebrisSprite, 1);
    const Value angle = random(360);
    if (self[v::should_explode]) {
      jet::Particles(global[v::ps_crashjet_fire], self[v::xlast] + lengthdir_x(random(16), angle),
                            self[v::ylast] + lengthdir_y(random(16), angle), global[v::pt_crashjet_fire], 1);
    }
  }
}
