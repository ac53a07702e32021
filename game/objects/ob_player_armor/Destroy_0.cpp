// The drone leaves the jet's list; the upgraded form sprays eight bullets.
#include "game/objects/ob_player_armor/ArmorDrone.h"

GAME_EVENT(ob_player_armor, Destroy, 0) {
  with (ob_player) {
    Value place = ds_list_find_index(self[v::shield_drone_list], other.Number());
    if (place != -1) ds_list_delete(self[v::shield_drone_list], place);
  }
  line(2); if (self[v::alt_behaviour]) armor::FireFan(self, 8, 30);
}
