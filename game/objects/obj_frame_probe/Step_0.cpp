// Counts the frames of a run and ends the game after the 120th (two seconds
// at the default game speed).
#include "game/lang/Game.h"

GAME_EVENT(obj_frame_probe, Step, 0) {
  self[v::frames] += 1;
  line(2); if (self[v::frames] == 120) {
    line(3); show_debug_message("frame probe: " + string(self[v::frames]) + " frames");
    line(4); game_end();
  }
}
