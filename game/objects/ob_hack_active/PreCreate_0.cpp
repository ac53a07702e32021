// ob_hack_active, PreCreate: the parent's pre-create.
#include "game/lang/Game.h"

GAME_EVENT(ob_hack_active, PreCreate, 0) {
  event_inherited();
}
