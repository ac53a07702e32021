#include "game/lang/Game.h"

GAME_EVENT(ob_player_bullet, Collision, ob_ground) {
  instance_destroy();
}
