// Burnt out.
#include "game/lang/Game.h"

GAME_EVENT(ob_mod_flare_target, Alarm, 0) {
  instance_destroy();
}
