// ob_fx_explosion_smoke, PreCreate: the parent's pre-create.
#include "game/lang/Game.h"

GAME_EVENT(ob_fx_explosion_smoke, PreCreate, 0) {
  event_inherited();
}
