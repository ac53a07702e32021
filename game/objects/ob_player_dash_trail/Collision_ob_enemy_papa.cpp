// Cutting a second enemy in one dash earns the double cut.
#include "game/objects/ob_player_dash_trail/DashContacts.h"

GAME_EVENT(ob_player_dash_trail, Collision, ob_enemy_papa) {
  if (self[v::hit_id] == noone.number) {
    self[v::hit_id] = other.Number();
  } else if (self[v::hit_id] != other.Number()) {
    sc_give_achievement("ach_multislice");
  }
  line(5); dash::Strike(self, other);
}
