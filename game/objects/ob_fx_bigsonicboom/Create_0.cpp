// ob_fx_bigsonicboom, Create: a large sonic boom that plays quickly.
#include "game/lang/Game.h"

GAME_EVENT(ob_fx_bigsonicboom, Create, 0) {
  self[v::image_speed] = 0.8;
}
