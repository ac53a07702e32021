#include "game/lang/Game.h"

GAME_EVENT(ob_beamexplosion, PreCreate, 0) {
  event_inherited();
}
