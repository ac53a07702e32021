// An invisible blast without an explosion where the burst was released; the
// flash starts to fade.
#include "game/lang/Game.h"

GAME_EVENT(ob_player_emp, Alarm, 0) {
  self[v::alpha_min] = 1;
  line(2); self[v::aoeob] = instance_create(self[v::x], self[v::y], ob_player_weapon_aoe_radius);
  self[v::aoeob][v::papa] = self.Number();
  line(4); with (self[v::aoeob]) {
    self[v::aoe] = self[v::papa][v::aoe];
    self[v::dmg] = self[v::papa][v::dmg];
    self[v::visible] = 0;
    self[v::image_xscale] = self[v::papa][v::aoe] * 0.01;
    self[v::image_yscale] = self[v::papa][v::aoe] * 0.01;
    self[v::eff] = 0;
  }
}
