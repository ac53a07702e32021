#include "game/lang/Game.h"

GAME_EVENT(ob_player_emp, PreCreate, 0) {
  event_inherited();
}
