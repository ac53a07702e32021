// action_kill_object(): the older action: the calling instance destroys
// itself, with its destroy event.
#include "game/lang/Game.h"

GAME_SCRIPT(action_kill_object) {
  instance_destroy();
  return 0;
}
