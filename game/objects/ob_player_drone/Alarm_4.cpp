// Two steps in, after the creator's override: the lifetime granted.
#include "game/lang/Game.h"

GAME_EVENT(ob_player_drone, Alarm, 4) {
  self[v::default_lifetime] = self[v::alarm][1];
}
