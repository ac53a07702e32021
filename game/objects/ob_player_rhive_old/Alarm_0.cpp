#include "game/lang/Game.h"

GAME_EVENT(ob_player_rhive_old, Alarm, 0) {
  instance_destroy();
}
