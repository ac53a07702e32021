// An enemy rocket is not reflected: both go up.
#include "game/lang/Game.h"

GAME_EVENT(ob_player_armor, Collision, ob_enemy_rocket_papa) {
  event_user(0);
  line(2); with (other) instance_destroy();
}
