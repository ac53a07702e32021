#include "game/lang/Game.h"

GAME_EVENT(ob_player_rocket_AP, Alarm, 0) {
  instance_destroy();
}
