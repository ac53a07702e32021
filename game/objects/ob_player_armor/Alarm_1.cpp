// The drone's time is up.
#include "game/lang/Game.h"

GAME_EVENT(ob_player_armor, Alarm, 1) {
  event_user(0);
}
