// ob_escortship, Draw: the ship, flashing while hit.
#include "game/lang/Game.h"

GAME_EVENT(ob_escortship, Draw, 0) {
  if (self[v::hit] == 1) shader_set(3);
  line(2); draw_self();
  line(3); shader_reset();
}
