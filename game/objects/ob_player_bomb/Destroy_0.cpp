// The blast with a huge explosion and a hard shake; the blasts of the next
// ten steps stay silent. The noise is made whether it exploded or sank.
#include "game/objects/PlayerWeapons.h"

GAME_EVENT(ob_player_bomb, Destroy, 0) {
  if (self[v::should_explode]) {
    sc_camera_set_shake(5, 10);
    line(3); self[v::aoeob] = instance_create(self[v::x], self[v::y], ob_player_weapon_aoe_radius);
    self[v::aoeob][v::papa] = self.Number();
    line(5); if (global[v::quiet_explosion_timer] < 0) global[v::quiet_explosion_timer] = 10;
    line(6); self[v::exxp] = instance_create(self[v::x], self[v::y], ob_fx_explosion_huge);
    self[v::exxp][v::sprite_index] = 359;
    self[v::exxp][v::image_xscale] = choose(-1, 1);
    line(9); with (self[v::aoeob]) {
      self[v::aoe] = self[v::papa][v::aoe];
      self[v::dmg] = self[v::papa][v::dmg];
      self[v::image_xscale] = self[v::papa][v::aoe] * 0.01;
      self[v::image_yscale] = self[v::papa][v::aoe] * 0.01;
    }
    line(15); self[v::can_create_aoe] = 0;
    self[v::visible] = 0;
  }
  line(18); weapons::MakeStealthNoise(25);
}
