// The end of the drone's life.
#include "game/lang/Game.h"

GAME_EVENT(ob_player_drone, Alarm, 1) {
  instance_destroy();
}
