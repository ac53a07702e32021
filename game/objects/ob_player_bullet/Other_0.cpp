// Outside the room: only a bullet well beyond the edge goes; one just
// across it flies on until its lifetime ends.
#include "game/objects/PlayerWeapons.h"

GAME_EVENT(ob_player_bullet, Other, 0) {
  weapons::EndFarOutsideRoom(self);
}
