// Moves on to room 1 after three frames and ends the game after six.
#include "game/lang/Game.h"

GAME_EVENT(obj_room_hopper, Step, 0) {
  self[v::frames] += 1;
  line(2); show_debug_message("hopper step " + string(self[v::frames]));
  line(3); if (self[v::frames] == 3) room_goto(1);
  line(4); if (self[v::frames] == 6) game_end();
}
