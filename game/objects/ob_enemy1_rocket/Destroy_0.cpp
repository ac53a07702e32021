// ob_enemy1_rocket, Destroy: the marker goes, and the blast comes unless the
// rocket is being removed quietly.
#include "game/lang/Game.h"

GAME_EVENT(ob_enemy1_rocket, Destroy, 0) {
  if (instance_exists(self[v::marker])) {
    with (self[v::marker]) instance_destroy();
  }
  line(3); if (self[v::dead_by_player] == 0) {
    self[v::aoeob] = instance_create(self[v::x], self[v::y], ob_enemy_weapon_aoe_radius);
    Value blast = self[v::aoeob];
    blast[v::papa] = self[v::id];
    blast[v::eff] = 2;
    blast[v::aoe] = self[v::aoe];
    blast[v::dmg] = self[v::dmg];
    blast[v::image_xscale] = self[v::aoe] * 0.01;
    blast[v::image_yscale] = self[v::aoe] * 0.01;
  }
}
