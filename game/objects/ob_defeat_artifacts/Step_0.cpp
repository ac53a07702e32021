// ob_defeat_artifacts, Step: ends after its time; some keep switching frames.
#include "game/lang/Game.h"

GAME_EVENT(ob_defeat_artifacts, Step, 0) {
  self[v::t] += 1;
  line(2); if (self[v::t] > self[v::timer]) instance_destroy();
  line(3); if (self[v::xx] > 200 && self[v::xx] < 760 && self[v::yy] > 220 && self[v::yy] < 320) instance_destroy();
  line(4); if (self[v::switch_chance] == 0) {
    line(5); self[v::switch_timer] -= 1;
    line(6); if (self[v::switch_timer] < 0) {
      line(7); self[v::switch_timer] = irandom_range(1, 8);
      line(8); self[v::image_index] = irandom_range(0, sprite_get_number(425));
    }
  }
}
