// ob_defeat, PreCreate: the parent's pre-create.
#include "game/lang/Game.h"

GAME_EVENT(ob_defeat, PreCreate, 0) {
  event_inherited();
}
