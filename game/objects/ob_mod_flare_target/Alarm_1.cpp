#include "game/lang/Game.h"

GAME_EVENT(ob_mod_flare_target, Alarm, 1) {
  self[v::gr_down] = 1;
}
