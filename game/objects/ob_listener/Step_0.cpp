// ob_listener, Step: hears from the centre of the view; during a boss
// cutscene it comes close to the room's plane so that sounds there are near.
#include "game/lang/Game.h"

GAME_EVENT(ob_listener, Step, 0) {
  self[v::x] = __view_get(0, 0) + __view_get(2, 0) / 2;
  line(2); self[v::y] = __view_get(1, 0) + __view_get(3, 0) / 2;
  line(3); const Value z = ob_player[v::cutscene_timer] > 0 ? 10 : 160;
  line(4); audio_listener_position(self[v::x], self[v::y], z);
}
