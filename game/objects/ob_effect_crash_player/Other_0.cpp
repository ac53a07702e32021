#include "game/lang/Game.h"

GAME_EVENT(ob_effect_crash_player, Other, 0) {
  instance_destroy();
}
