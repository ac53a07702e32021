// ob_hackspot_effect, Create: a ring a hack point or waypoint sends out; the
// creator sets max_radius and parent.
#include "game/lang/Game.h"

GAME_EVENT(ob_hackspot_effect, Create, 0) {
  self[v::radius] = 0;
  line(2); self[v::max_radius] = 0;
  line(3); self[v::alpha] = 1;
  line(4); self[v::parent] = -4;
}
