#include "game/lang/Game.h"

GAME_EVENT(ob_player_armor, Collision, ob_ground) {
  event_user(0);
}
