#include "game/lang/Game.h"

GAME_EVENT(ob_beamexplosion, Alarm, 0) {
  instance_destroy();
}
