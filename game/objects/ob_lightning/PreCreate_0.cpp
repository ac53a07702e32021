#include "game/lang/Game.h"

GAME_EVENT(ob_lightning, PreCreate, 0) {
  event_inherited();
}
