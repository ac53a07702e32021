// ob_fx_nuketrail, PreCreate: the parent's pre-create.
#include "game/lang/Game.h"

GAME_EVENT(ob_fx_nuketrail, PreCreate, 0) {
  event_inherited();
}
