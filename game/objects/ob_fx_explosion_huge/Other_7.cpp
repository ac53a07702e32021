// ob_fx_explosion_huge, Animation End: the explosion ends with its animation.
#include "game/lang/Game.h"

GAME_EVENT(ob_fx_explosion_huge, Other, 7) {
  instance_destroy();
}
