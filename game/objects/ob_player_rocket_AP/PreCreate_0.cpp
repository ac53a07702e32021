#include "game/lang/Game.h"

GAME_EVENT(ob_player_rocket_AP, PreCreate, 0) {
  event_inherited();
}
