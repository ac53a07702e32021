#include "game/lang/Game.h"

GAME_EVENT(ob_laser_alt, PreCreate, 0) {
  event_inherited();
}
