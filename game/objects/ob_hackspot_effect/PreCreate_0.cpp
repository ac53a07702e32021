// ob_hackspot_effect, PreCreate: the parent's pre-create.
#include "game/lang/Game.h"

GAME_EVENT(ob_hackspot_effect, PreCreate, 0) {
  event_inherited();
}
