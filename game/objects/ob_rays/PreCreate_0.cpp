// ob_rays, PreCreate: the parent's pre-create.
#include "game/lang/Game.h"

GAME_EVENT(ob_rays, PreCreate, 0) {
  event_inherited();
}
