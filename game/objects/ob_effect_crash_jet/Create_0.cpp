// ob_effect_crash_jet, Create: a falling wreck's defaults, its fate (timed
// explosion, mid-air burst or neither; flames or smoke-then-fire) and the
// emitter of its fire sound. The creator sets papa, dir, spd and sprite next.
#include "game/lang/Game.h"

GAME_EVENT(ob_effect_crash_jet, Create, 0) {
  self[v::papa] = 0;
  self[v::played_water_splash] = 0;
  self[v::spawnTimer] = 10;
  self[v::grav_override] = -1;
  self[v::imgspd_override] = -1;
  self[v::should_explode] = 1;
  self[v::dir] = 0;
  self[v::spd] = 0;
  self[v::dir_mod] = irandom_range(-10, 10);
  self[v::spd_mod] = random_range(1, 2);
  line(11); self[v::alarm][0] = 1;
  line(12); if (random(100) < 65) {
    self[v::alarm][2] = irandom_range(40, 140);
  } else if (irandom(1) == 0) {
    self[v::alarm][1] = irandom_range(15, 60);
  }
  line(17); self[v::draw_flame] = 1;
  self[v::draw_smoke] = irandom_range(1, 3);
  if (self[v::draw_smoke] == 1) {
    self[v::draw_flame] = 0;
    self[v::alarm][2] = irandom_range(30, 140);
  }
  line(23); self[v::sndem_thrustfire] = audio_emitter_create();
  audio_emitter_velocity(self[v::sndem_thrustfire], -25, -25, 0);
  audio_emitter_falloff(self[v::sndem_thrustfire], 200, 350, 1);
  line(26); self[v::snd_start] = 0;
  self[v::follow_me] = 0;
}
