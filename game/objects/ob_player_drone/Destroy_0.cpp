// A shake by the distance from the jet, the explosion sound (or a splash
// when it sank), smoke, and unless it sank an explosion and a blast.
#include "game/objects/PlayerWeapons.h"

GAME_EVENT(ob_player_drone, Destroy, 0) {
  // Without a jet there is nobody to shake.
  if (weapons::PlayerPresent()) {
    sc_camera_set_shake(6 - min(6, point_distance(self[v::x], self[v::y], ob_player[v::x], ob_player[v::y]) / 60), 10);
  }
  line(2); if (self[v::should_explode]) {
    audio_play_sound_at(self[v::snd_explosion], self[v::x], self[v::y], 0, 1000, 2000, 1, false, 1);
    audio_sound_gain(self[v::snd_explosion], 0.8 * global[v::sys_sfx_volume], 0);
  } else if (global[v::location] == "ocean") {
    part_particles_create(global[v::ps_watersplash_alt], self[v::x], ob_ground[v::y] + 2, global[v::pt_watersplash_alt], 1);
  }
  line(8); weapons::FreeEngineEmitter(self);
  line(9); part_particles_create(global[v::ps_explosionback2], self[v::x], self[v::y], global[v::pt_explosionback1], 10);
  for (int puff = 0; puff < 2; ++puff) {
    Value px = self[v::x] + random_range(-16, 16);
    Value py = self[v::y] + random_range(-16, 16);
    part_particles_create(global[v::ps_explosionback2], px, py, global[v::pt_explosionback1], 5);
  }
  part_particles_create(global[v::ps_explosionback2], self[v::x], self[v::y], global[v::pt_explosionback2], 5);
  line(13); if (self[v::should_explode]) {
    self[v::xx] = instance_create(self[v::x], self[v::y], ob_explosion);
    self[v::xx][v::aoe] = 32;
    self[v::aoeob] = instance_create(self[v::x], self[v::y], ob_player_weapon_aoe_radius);
    self[v::aoeob][v::papa] = self.Number();
    with (self[v::aoeob]) {
      self[v::owner] = self[v::papa][v::owner];
      self[v::aoe] = 64;
      self[v::dmg] = 60;
      self[v::image_xscale] = self[v::aoe] * 0.01;
      self[v::image_yscale] = self[v::aoe] * 0.01;
    }
  }
}
