// Outside the room: only a bullet well beyond the edge goes; one just
// across it flies on until its lifetime ends.
#include "game/lang/Game.h"

GAME_EVENT(ob_player_bullet, Other, 0) {
  if (self[v::x] < -200 || self[v::x] > self[v::room_width] + 200 || self[v::y] < -200 || self[v::y] > self[v::room_height] + 200) {
    line(2); instance_destroy();
  }
}
