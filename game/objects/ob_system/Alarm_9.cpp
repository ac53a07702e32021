// ob_system, alarm 9: keyboard rebinding starts waiting for a key, unless it
// was cancelled while it was armed.
#include "game/lang/Game.h"

GAME_EVENT(ob_system, Alarm, 9) {
  if (self[v::key_remapping_now] == 2) self[v::key_remapping_now] = 1;
}
