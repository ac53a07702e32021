// ob_fx_explosion_smoke, Animation End: the explosion ends with its animation.
#include "game/lang/Game.h"

GAME_EVENT(ob_fx_explosion_smoke, Other, 7) {
  instance_destroy();
}
