// ob_introlight, PreCreate: the parent's pre-create.
#include "game/lang/Game.h"

GAME_EVENT(ob_introlight, PreCreate, 0) {
  event_inherited();
}
