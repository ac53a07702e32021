#include "game/lang/Game.h"

GAME_EVENT(ob_fire_spread, PreCreate, 0) {
  event_inherited();
}
