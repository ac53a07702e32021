#include "game/objects/PlayerWeapons.h"

GAME_EVENT(ob_player_rhive_old, Other, 0) {
  weapons::EndFarOutsideRoom(self);
}
