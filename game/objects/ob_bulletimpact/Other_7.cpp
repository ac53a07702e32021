// ob_bulletimpact, Animation End: one pass of the animation and the effect is over.
#include "game/lang/Game.h"

GAME_EVENT(ob_bulletimpact, Other, 7) {
  action_kill_object();
}
