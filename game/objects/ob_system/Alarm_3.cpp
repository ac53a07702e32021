// ob_system, alarm 3: the game's sounds resume after the pause.
#include "game/lang/Game.h"

GAME_EVENT(ob_system, Alarm, 3) {
  pause_sounds(0);
}
