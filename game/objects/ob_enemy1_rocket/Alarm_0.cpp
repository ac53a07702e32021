// ob_enemy1_rocket, Alarm 0: the end of its lifetime; after a won mission
// rockets fly on until something else ends them.
#include "game/lang/Game.h"

GAME_EVENT(ob_enemy1_rocket, Alarm, 0) {
  if (!global[v::won]) instance_destroy();
}
