// ob_rammer_boom, PreCreate: the parent's pre-create.
#include "game/lang/Game.h"

GAME_EVENT(ob_rammer_boom, PreCreate, 0) {
  event_inherited();
}
