// ob_system, alarm 10: keyboard rebinding is over.
#include "game/lang/Game.h"

GAME_EVENT(ob_system, Alarm, 10) {
  self[v::key_remapping_now] = 0;
}
