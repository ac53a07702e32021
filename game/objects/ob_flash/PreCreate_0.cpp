// ob_flash, PreCreate: the parent's pre-create.
#include "game/lang/Game.h"

GAME_EVENT(ob_flash, PreCreate, 0) {
  event_inherited();
}
