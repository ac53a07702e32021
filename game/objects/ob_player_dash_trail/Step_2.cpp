#include "game/objects/PlayerWeapons.h"

GAME_EVENT(ob_player_dash_trail, Step, 2) {
  weapons::FollowJet(self);
}
