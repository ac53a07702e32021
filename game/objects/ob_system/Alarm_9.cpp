// ob_system, alarm 9: keyboard rebinding starts waiting for a key.
#include "game/lang/Game.h"

GAME_EVENT(ob_system, Alarm, 9) {
  self[v::key_remapping_now] = 1;
}
