#include "game/lang/Game.h"

GAME_EVENT(ob_player_weapon_aoe_radius, PreCreate, 0) {
  event_inherited();
}
