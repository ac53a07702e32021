#include "game/objects/ob_player_dash_trail/DashContacts.h"

GAME_EVENT(ob_player_dash_trail, Collision, ob_boss_parent) {
  dash::Strike(self, other);
}
