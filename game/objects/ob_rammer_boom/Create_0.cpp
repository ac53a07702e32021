// ob_rammer_boom, Create: the boom of a ramming dash; the creator turns it.
#include "game/lang/Game.h"

GAME_EVENT(ob_rammer_boom, Create, 0) {
  self[v::image_speed] = 0.3;
}
