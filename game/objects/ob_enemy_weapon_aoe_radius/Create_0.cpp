// ob_enemy_weapon_aoe_radius, Create: the blast's sound and shake; the
// creator sizes it and sets its damage right after.
#include "game/lang/Game.h"

GAME_EVENT(ob_enemy_weapon_aoe_radius, Create, 0) {
  sc_make_boom(self[v::x], self[v::y], "small");
  line(2); self[v::aoe] = 0;
  self[v::dmg] = 0;
  self[v::eff] = 1;
  self[v::alarm][0] = 1;
  self[v::alarm][1] = 2;
  self[v::aue_reg_type] = "explosion";
  self[v::hitable] = 0;
  // Without a player jet there is nobody to shake the camera for.
  line(9); if (instance_exists(ob_player)) {
    Value d = point_distance(self[v::x], self[v::y], ob_player[v::x], ob_player[v::y]);
    sc_camera_set_shake(4 - min(4, d / 75), 10);
  }
}
