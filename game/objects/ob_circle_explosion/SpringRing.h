// The spring ring of the boss-death shapes: vertex lengths (relative to the
// radius) pulled towards the mean of 1 and their two neighbours, updated in
// place, and drawn as one triangle fan.
#pragma once

#include "game/lang/Game.h"

namespace game::effects {

inline void SetUpSpringRing(Instance& self, int32_t vertices) {
  for (int32_t k = 0; k < vertices; ++k) {
    self[v::vertex_len][k] = 1;
    self[v::vertex_spd][k] = 0;
  }
}

// Vertex i - 1 already has its new length when vertex i is computed, vertex
// i + 1 its old one; the ends wrap round.
inline void UpdateSpringRing(Instance& self) {
  const int32_t n = self[v::vertex_num].Int();
  const Value damping = self[v::damping], stiffness = self[v::stiffness];
  for (int32_t i = 0; i < n; ++i) {
    const int32_t left = (i + 1) % n, right = i - 1 < 0 ? n - 1 : i - 1;
    const Value target = (1 + self[v::vertex_len][left] + self[v::vertex_len][right]) / 3;
    self[v::vertex_spd][i] = self[v::vertex_spd][i] * damping + (target - self[v::vertex_len][i]) * stiffness;
    self[v::vertex_len][i] += self[v::vertex_spd][i];
  }
}

// The centre, then the n vertices and vertex 0 again to close the shape.
inline void DrawSpringRing(Instance& self) {
  const int32_t n = self[v::vertex_num].Int();
  const Value x = self[v::x], y = self[v::y], radius = self[v::radius], turn = self[v::ang];
  draw_primitive_begin(6);
  draw_vertex(x, y);
  for (int32_t i = 0; i <= n; ++i) {
    const int32_t k = i % n;
    const Value distance = self[v::vertex_len][k] * radius;
    const Value direction = Value(k) / n * 360 + turn;
    draw_vertex(x + lengthdir_x(distance, direction), y + lengthdir_y(distance, direction));
  }
  draw_primitive_end();
}

// White where flashing effects are allowed, the dimmed grey otherwise.
inline Value FlashColour() {
  return global[v::acc_flashing] ? Value(16777215) : Value(global[v::flashing_dull_col]);
}

}  // namespace game::effects
