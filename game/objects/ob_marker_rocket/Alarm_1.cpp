// ob_marker_rocket, Alarm 1: the blink, red and white by turns every 5 frames.
#include "game/lang/Game.h"

GAME_EVENT(ob_marker_rocket, Alarm, 1) {
  self[v::alarm][1] = 5;
  line(2); self[v::i] = self[v::i] != 0 ? 0 : 1;
}
