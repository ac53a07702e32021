// ob_defeat, Alarm 1: the idle sprite rests on its first frame for a while;
// once the first glitch has faded the screen glitch calms with it.
#include "game/lang/Game.h"

GAME_EVENT(ob_defeat, Alarm, 1) {
  self[v::image_index] = 0;
  line(2); self[v::alarm][2] = irandom_range(10, 30);
  line(3); if (self[v::intensity_end] == 1) {
    line(4); ob_screencontrol[v::intensity] = 0;
    line(5); ob_screencontrol[v::intensity_mod] = 0;
  }
}
