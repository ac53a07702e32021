// Arm on three near rockets, throw a decoy every second step until the salvo
// is out, rest, and ride on the jet (without one it keeps its place).
#include "game/objects/PlayerWeapons.h"

GAME_EVENT(ob_mod_flare, Step, 0) {
  if (ob_dangercontrol[v::near_missiles_nubmer] >= 3 && self[v::cd] == 0 && self[v::active] == 0) {
    self[v::active] = 1;
  }
  line(2); if (self[v::active] > 0) {
    if (self[v::flares] > 0) {
      if (self[v::launch_flare_cd] == 0) {
        self[v::flares] -= 1;
        instance_create(self[v::x], self[v::y], ob_mod_flare_target);
        self[v::launch_flare_cd] = self[v::launch_flare_cd_default];
      }
    } else {
      self[v::active] = 0;
      self[v::cd] = self[v::cd_default];
      self[v::flares] = 5;
    }
  }
  line(14); if (self[v::launch_flare_cd] > 0) self[v::launch_flare_cd] -= 1;
  line(15); if (self[v::cd] > 0) self[v::cd] -= 1;
  line(16); weapons::FollowJet(self);
}
