// Stand-in until the game rules issue lands: the perfect-evasion reward as
// far as the jet's own variables go.
#include "game/lang/Game.h"

GAME_SCRIPT(sc_firerate_boost) {
  if (self[v::roll_chain_cooldown] < 1) {
    self[v::roll_chain] = 0;
  } else {
    self[v::roll_chain] = 20;
    self[v::roll_chain_cooldown] -= 1;
  }
  global[v::s_stat_evasions_perfect] += 1;
  self[v::tutorial_perfect_evasion] = 1;
  self[v::alpha_m] = 1;
  self[v::minigun_reload_time] = self[v::minigun_reload_time_basic] - 2.2;
  self[v::firerateboost_cooldown] = self[v::roll_cooldown_time_default];
  return 0;
}
