#include "game/lang/Game.h"

GAME_EVENT(ob_player_bomb, PreCreate, 0) {
  event_inherited();
}
