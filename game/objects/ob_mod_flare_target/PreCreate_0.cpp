#include "game/lang/Game.h"

GAME_EVENT(ob_mod_flare_target, PreCreate, 0) {
  event_inherited();
}
