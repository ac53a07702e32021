#include "game/lang/Game.h"

GAME_EVENT(ob_player_rocket_alt, Alarm, 0) {
  instance_destroy();
}
