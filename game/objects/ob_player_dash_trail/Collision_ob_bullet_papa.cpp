// A close call with an enemy shot is rewarded; the shot is left alone.
#include "game/objects/ob_player_dash_trail/DashContacts.h"

GAME_EVENT(ob_player_dash_trail, Collision, ob_bullet_papa) {
  dash::RewardEvasion(self, other);
  line(2); event_user(0);
}
