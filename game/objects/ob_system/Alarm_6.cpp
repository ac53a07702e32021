// ob_system, alarm 6: leaves the start-up room, to the opening or, when the
// settings skip it, straight to the title.
#include "game/lang/Game.h"

GAME_EVENT(ob_system, Alarm, 6) {
  if (self[v::debug_skip_intro] == 1) {
    line(2); global[v::opening_return] = 1;
    line(3); room_goto(9);
  } else {
    line(5); room_goto(13);
  }
}
