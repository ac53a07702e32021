// ob_roomcontrol_finalboss, Draw: the city at dusk, or the sky above the
// clouds once the fight has climbed there.
#include "game/lang/Game.h"

GAME_EVENT(ob_roomcontrol_finalboss, Draw, 0) {
  if (self[v::roomcontrol] == 0) roomcontrol_capitol_dusk(0);
  line(2); if (self[v::roomcontrol] == 1) roomcontrol_dusk(0);
}
