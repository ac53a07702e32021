// ob_system, alarm 7: applies the display settings again (console start-up
// and operation-mode changes).
#include "game/lang/Game.h"

GAME_EVENT(ob_system, Alarm, 7) {
  event_user(0);
}
