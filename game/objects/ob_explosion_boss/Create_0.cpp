// ob_explosion_boss, Create: a one-shot burst on a boss: particles, shake and
// glitch by distance, one to three flying debris pieces and a bang; the shake
// and the bang stay off while explosions are kept quiet.
#include "game/objects/ob_explosion/Blast.h"

using namespace game::effects;

GAME_EVENT(ob_explosion_boss, Create, 0) {
  for (int32_t n = 0; n < 25; ++n) {
    line(2); const Value d = random(360);
    line(3); part_particles_create(global[v::ps_explosion_boss], self[v::x] + lengthdir_x(random(8), d),
                                   self[v::y] + lengthdir_y(random(8), d), global[v::pt_explosion_boss], 1);
  }
  line(5); if (global[v::quiet_explosion_timer] < 0) ShakeByDistance(self);
  line(6); if (distance_to_object(ob_player) < 400) {
    global[v::glitch_blastshake_intensity] = (1 - distance_to_object(ob_player) / 400) * 0.2;
  }
  line(8); for (int32_t n = irandom_range(1, 3).Int(); n > 0; --n) {
    sc_create_effect_crash(self[v::x], self[v::y], self[v::id], 1277, 0, 0, 1, 0.07, irandom_range(30, 150),
                           random_range(2, 5), 0, 0, 0, irandom_range(30, 120), 1, 1);
  }
  line(10); if (global[v::quiet_explosion_timer] < 0) {
    line(11); self[v::snd_explosion] = choose(global[v::so_explosion06], global[v::so_explosion07], global[v::so_explosion05]);
    line(12); audio_play_sound_at(self[v::snd_explosion], self[v::x], self[v::y], 0, 300, 1000, 1, false, 1);
    line(13); audio_sound_gain(self[v::snd_explosion], global[v::sys_sfx_volume], 0);
  }
  line(15); instance_destroy();
}
