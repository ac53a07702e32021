// ob_explosion_boss, PreCreate: the parent's pre-create.
#include "game/lang/Game.h"

GAME_EVENT(ob_explosion_boss, PreCreate, 0) {
  event_inherited();
}
