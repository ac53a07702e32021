#include "game/lang/Game.h"

GAME_EVENT(ob_player_weapon_aoe_radius, Draw, 0) {
  if (self[v::eff_circle] == 1) draw_self();
}
