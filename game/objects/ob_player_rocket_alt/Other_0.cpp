#include "game/objects/PlayerWeapons.h"

GAME_EVENT(ob_player_rocket_alt, Other, 0) {
  weapons::EndFarOutsideRoom(self);
}
