// The blast: area damage of the drone's owner, its sound, and the drone is
// gone.
#include "game/lang/Game.h"

GAME_EVENT(ob_player_armor, Other, 10) {
  self[v::aoeob] = instance_create(self[v::x], self[v::y], ob_player_weapon_aoe_radius);
  line(2); self[v::aoeob][v::papa] = self.Number();
  self[v::aoeob][v::owner] = self[v::owner];
  line(3); with (self[v::aoeob]) {
    self[v::aoe] = 50;
    self[v::dmg] = other[v::damage];
    self[v::image_xscale] = self[v::aoe] * 0.01;
    self[v::image_yscale] = self[v::aoe] * 0.01;
  }
  line(4); audio_play_sound_at(183, self[v::x], self[v::y], 0, 500, 1000, 1, false, 0);
  line(5); audio_sound_gain(183, 0, 1);
  line(6); instance_destroy();
}
