// While on, the shield holds the jet invulnerable, grows its bubble and
// blinks through its last 60 steps; then it cools down before the next hit.
#include "game/objects/PlayerWeapons.h"

GAME_EVENT(ob_mod_shield, Step, 0) {
  if (self[v::active] > 0) {
    line(2); if (self[v::active_time] > 0) {
      self[v::active_time] -= 1;
    } else {
      self[v::active] = 0;
      self[v::cd] = self[v::cd_default];
      ob_player[v::nerability_time] = ob_player[v::nerability_time_max];
    }
    line(8); ob_player[v::nerability_mode] = 1;
    ob_player[v::nerab_merge] = 0;
    line(10); if (self[v::xscale] < 1) self[v::xscale] += 0.1;
    line(11); if (self[v::active_time] == 60) self[v::alpha_merge] = 1;
  } else {
    line(13); self[v::xscale] = 0;
    self[v::alpha_merge] = 0;
    self[v::alpha] = 1;
  }
  line(17); if (self[v::alpha_merge] == 1) {
    self[v::alarm][0] = 6;
    self[v::alpha_merge] = 2;
  }
  line(21); self[v::yscale] = self[v::xscale];
  line(22); if (self[v::cd] > 0) self[v::cd] -= 1;
  // Without a jet the shield stays where it last was.
  line(23); if (weapons::PlayerPresent()) {
    self[v::x] = ob_player[v::x];
    self[v::y] = ob_player[v::y];
  }
}
