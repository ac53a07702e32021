// ob_fx_explosion_smoke, Create: a smoke cloud of random size, mirrored half
// of the time, that always throws debris; its blast has no reduced form.
#include "game/objects/ob_explosion/Blast.h"

using namespace game::effects;

GAME_EVENT(ob_fx_explosion_smoke, Create, 0) {
  self[v::image_size_mod] = random_range(0.4, 0.7);
  line(2); self[v::image_speed] = random_range(0.19, 0.31);
  line(3); self[v::image_xscale] = choose(self[v::image_size_mod], -self[v::image_size_mod]);
  line(4); self[v::image_yscale] = self[v::image_size_mod];
  line(5); self[v::spawn_traces] = 1;
  line(6); self[v::trace_spawned] = 0;
  line(7); self[v::exptrace_sprite] = 322;
  line(8); self[v::alarm][0] = 10;
  line(9); self[v::flare_size] = 7;
  line(10); self[v::flare_size2] = irandom_range(2, 12);
  line(11); HitStop(self, global[v::xview], global[v::yview], global[v::xview] + global[v::wview],
                    global[v::yview] + global[v::hview], 0.4, 15);
  line(16); ShakeByDistance(self);
  line(17); ContrastAndGlitch(self);
}
