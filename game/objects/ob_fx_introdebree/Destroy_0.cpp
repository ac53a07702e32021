// ob_fx_introdebree, Destroy: a fresh piece takes this one's place.
#include "game/lang/Game.h"

GAME_EVENT(ob_fx_introdebree, Destroy, 0) {
  instance_create(self[v::x], self[v::y], ob_fx_introdebree);
}
