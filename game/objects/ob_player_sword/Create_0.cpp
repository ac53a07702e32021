#include "game/lang/Game.h"

GAME_EVENT(ob_player_sword, Create, 0) {
  self[v::damage_source] = "generic";
  self[v::image_speed] = 1;
  self[v::dmg] = 50;
  self[v::cutdamage] = 1;
  self[v::deal_damage_type] = "sword";
  // The sword is the player's: its kills are credited to the player.
  self[v::owner] = 0;
}
