// ob_explosion, Alarm 0: ten frames and the explosion is over.
#include "game/lang/Game.h"

GAME_EVENT(ob_explosion, Alarm, 0) {
  instance_destroy();
}
