// ob_system, alarm 8: the pause menu's page 3 opens one step after its entry
// was confirmed.
#include "game/lang/Game.h"

GAME_EVENT(ob_system, Alarm, 8) {
  self[v::pause_stage] = 3;
}
