// A rocket that has hit nothing explodes where it is.
#include "game/lang/Game.h"

GAME_EVENT(ob_player_rhive, Alarm, 0) {
  instance_destroy();
}
