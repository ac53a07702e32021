// ob_defeat, Alarm 2: a short burst of a random glitch frame, now and then
// with a brief glitch of the whole screen.
#include "game/lang/Game.h"

GAME_EVENT(ob_defeat, Alarm, 2) {
  self[v::image_index] = random_range(1, 9);
  line(2); self[v::alarm][1] = irandom_range(2, 5);
  line(3); if (self[v::intensity_end] == 1 && irandom_range(0, 3) == 0) {
    line(4); ob_screencontrol[v::intensity] = random_range(0.1, 0.2);
    line(5); ob_screencontrol[v::intensity_mod] = 1;
  }
}
