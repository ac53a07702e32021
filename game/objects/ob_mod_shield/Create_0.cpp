#include "game/lang/Game.h"

GAME_EVENT(ob_mod_shield, Create, 0) {
  self[v::cd_default] = 5;
  self[v::cd] = 0;
  self[v::active_time_default] = 300;
  self[v::active_time] = 0;
  self[v::active] = 0;
  self[v::xscale] = 0;
  self[v::yscale] = self[v::xscale];
  self[v::alpha_merge] = 0;
  self[v::alpha] = 1;
}
