#include "game/lang/Game.h"

GAME_EVENT(ob_effect_crash_player, PreCreate, 0) {
  event_inherited();
}
