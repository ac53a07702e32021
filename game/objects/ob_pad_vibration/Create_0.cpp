// ob_pad_vibration, Create: both motors idle.
#include "game/lang/Game.h"

GAME_EVENT(ob_pad_vibration, Create, 0) {
  self[v::force_l] = 0;
  line(2); self[v::force_r] = 0;
  line(3); self[v::time] = 0;
}
