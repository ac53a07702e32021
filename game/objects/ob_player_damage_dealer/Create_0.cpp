// The neutral damage record of the player's hit objects.
#include "game/lang/Game.h"

GAME_EVENT(ob_player_damage_dealer, Create, 0) {
  self[v::damage_source] = "generic";
  self[v::deal_damage_type] = "nothing";
  self[v::owner] = 0;
}
