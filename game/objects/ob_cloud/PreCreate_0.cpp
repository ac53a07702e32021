// ob_cloud, PreCreate: the parent's pre-create.
#include "game/lang/Game.h"

GAME_EVENT(ob_cloud, PreCreate, 0) {
  event_inherited();
}
