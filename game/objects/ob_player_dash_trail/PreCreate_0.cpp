#include "game/lang/Game.h"

GAME_EVENT(ob_player_dash_trail, PreCreate, 0) {
  event_inherited();
}
