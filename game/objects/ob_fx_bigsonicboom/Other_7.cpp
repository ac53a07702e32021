// ob_fx_bigsonicboom, Animation End: one pass of the animation and the effect is over.
#include "game/lang/Game.h"

GAME_EVENT(ob_fx_bigsonicboom, Other, 7) {
  action_kill_object();
}
