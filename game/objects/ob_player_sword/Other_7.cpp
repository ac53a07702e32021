#include "game/lang/Game.h"

GAME_EVENT(ob_player_sword, Other, 7) {
  action_kill_object();
}
