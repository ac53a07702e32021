#include "game/lang/Game.h"

GAME_EVENT(ob_player_bullet, Alarm, 0) {
  instance_destroy();
}
