// The flare module: a salvo of five decoys when three enemy rockets close
// in, then a long rest.
#include "game/lang/Game.h"

GAME_EVENT(ob_mod_flare, Create, 0) {
  self[v::cd_default] = 600;
  self[v::cd] = 0;
  self[v::active] = 0;
  self[v::launch_flare_cd] = 0;
  self[v::launch_flare_cd_default] = 2;
  self[v::flares] = 5;
}
