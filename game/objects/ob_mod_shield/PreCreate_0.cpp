#include "game/lang/Game.h"

GAME_EVENT(ob_mod_shield, PreCreate, 0) {
  event_inherited();
}
