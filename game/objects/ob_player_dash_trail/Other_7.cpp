// The trail lasts as long as its animation.
#include "game/lang/Game.h"

GAME_EVENT(ob_player_dash_trail, Other, 7) {
  action_kill_object();
}
