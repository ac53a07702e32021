#include "game/lang/Game.h"

GAME_EVENT(ob_player_rhive_old, PreCreate, 0) {
  event_inherited();
}
