// ob_attackblink, PreCreate: the parent's pre-create.
#include "game/lang/Game.h"

GAME_EVENT(ob_attackblink, PreCreate, 0) {
  event_inherited();
}
