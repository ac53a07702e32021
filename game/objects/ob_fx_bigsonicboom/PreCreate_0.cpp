// ob_fx_bigsonicboom, PreCreate: the parent's pre-create.
#include "game/lang/Game.h"

GAME_EVENT(ob_fx_bigsonicboom, PreCreate, 0) {
  event_inherited();
}
