// The engine sound; in orbit mode the drone circles the jet.
#include "game/objects/PlayerWeapons.h"

GAME_EVENT(ob_player_drone, Step, 0) {
  weapons::RunEngine(self, v::i);
  // Orbiting needs a jet to circle; without one the drone keeps its place.
  line(4); if (self[v::alt_behaviour] && weapons::PlayerPresent()) {
    self[v::distance] = lerp(self[v::distance], 80, 0.1);
    self[v::pos_x] = lerp(self[v::pos_x], ob_player[v::x], 0.6);
    self[v::pos_y] = lerp(self[v::pos_y], ob_player[v::y], 0.6);
    self[v::x] = self[v::pos_x] + lengthdir_x(self[v::distance], self[v::angle]);
    self[v::y] = self[v::pos_y] + lengthdir_y(self[v::distance], self[v::angle]);
    self[v::image_angle] = self[v::angle];
    self[v::angle] += 2;
  }
}
