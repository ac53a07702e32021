#include "game/lang/Game.h"

GAME_EVENT(ob_player_rocket_proxi, Alarm, 0) {
  instance_destroy();
}
