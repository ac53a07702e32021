#include "game/lang/Game.h"

GAME_EVENT(ob_player_rocket_proxi, PreCreate, 0) {
  event_inherited();
}
