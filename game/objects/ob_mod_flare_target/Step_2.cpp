// Sparks around the flare; once sinking, gravity pulls harder up to 0.05.
#include "game/objects/PlayerWeapons.h"

GAME_EVENT(ob_mod_flare_target, Step, 2) {
  weapons::ScatterParticles(self, global[v::ps_flareeff], global[v::pt_flareeff], 2, 3);
  line(5); if (self[v::gr_down] == 1 && self[v::gravity] < 0.05) self[v::gravity] += 0.01;
}
