// The three-shot burst along the nose, for a caller that arms it; run dry,
// the drone ends after its reload time.
#include "game/lang/Game.h"

GAME_EVENT(ob_player_drone, Alarm, 5) {
  self[v::pDir] = point_direction(self[v::target][v::x], self[v::target][v::y], self[v::x], self[v::y]);
  line(2); self[v::angDif] = angle_difference(self[v::image_angle], self[v::pDir]);
  line(3); if (self[v::ammo] > 0) {
    if (abs(self[v::angDif]) >= 150) {
      self[v::bul] = instance_create(self[v::x], self[v::y], ob_player_bullet);
      Value bullet = self[v::bul];
      bullet[v::spd] = self[v::speed] + 4.5;
      bullet[v::papa] = self.Number();
      bullet[v::drone_shot] = 1;
      bullet[v::low_alpha] = 1;
      self[v::short_s_random] = choose(5, 7, 6, 8, 9);
      audio_play_sound_at(self[v::short_s_random], self[v::x], self[v::y], 0, 400, 7000, 1, false, 1);
      audio_sound_pitch(self[v::short_s_random], random_range(0.9, 1.1));
      audio_sound_gain(self[v::short_s_random], 0.9 * global[v::sys_sfx_volume], 0);
      audio_sound_pitch(self[v::short_s_random], random_range(0.95, 1.05));
      bullet[v::speed_mod] = 11;
      bullet[v::direction] = self[v::image_angle] + random_range(-1, 1);
      bullet[v::dmg] = 10;
      bullet[v::lifetime] = 120;
      bullet[v::alarm][0] = 120;
      bullet[v::owner] = 0;
      self[v::reload] = 0;
    }
    line(20); self[v::ammo] -= 1;
    self[v::alarm][5] = 8 + 22 * (1 - self[v::aiSkillLevel]);
  } else {
    line(23); self[v::alarm][1] = self[v::reload_time] + self[v::reload_time] * (1 - self[v::aiSkillLevel]);
  }
}
