// ob_enemy_weapon_aoe_radius, collision with the player's jet: hurts a jet
// that can be hit, once, and ends the blast.
#include "game/lang/Game.h"

GAME_EVENT(ob_enemy_weapon_aoe_radius, Collision, ob_player) {
  sc_check_autoroll_other();
  line(2); if (other[v::roll_mode] == 0 && other[v::dash_invinci_timer] < 0 && other[v::nerability_mode] == 0 &&
               other[v::dead] == 0) {
    line(3); instance_destroy();
    line(4); damage_player(self[v::dmg], self[v::aue_reg_type]);
  }
}
