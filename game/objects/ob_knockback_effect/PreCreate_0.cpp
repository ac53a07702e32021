#include "game/lang/Game.h"

GAME_EVENT(ob_knockback_effect, PreCreate, 0) {
  event_inherited();
}
