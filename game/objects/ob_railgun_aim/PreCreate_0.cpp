// The aim marker has no behaviour of its own.
#include "game/lang/Game.h"

GAME_EVENT(ob_railgun_aim, PreCreate, 0) {
  event_inherited();
}
