// ob_part_spark, User Event 0: (re)spawns the spark just below the bottom of
// a 960 x 540 screen, near the middle (normally spread), with its own size,
// speed, flicker, colour, waver and life.
#include "game/lang/Game.h"

namespace {

// A normally distributed offset (polar method), mean 0, deviation 1.
game::Value NormalSample() {
  using namespace game;
  Value u, w, s;
  do {
    u = random(2) - 1;
    w = random(2) - 1;
    s = u * u + w * w;
  } while (s <= 0 || s >= 1);
  return u * sqrt(-2 * ln(s) / s);
}

}  // namespace

GAME_EVENT(ob_part_spark, Other, 10) {
  self[v::width] = 960;
  self[v::height] = 540;
  self[v::y] = self[v::height];
  line(2); self[v::sprk_sprite] = 372;
  self[v::sprk_alpha] = 1;
  self[v::sprk_scale] = random_range(0.11, 0.22);
  self[v::sprk_speed] = 1;
  self[v::sprk_blink_amount] = choose(1, 1, 0.5);
  self[v::color_random] = random_range(0, 0.3);
  self[v::sprk_frame] = choose(0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 3, 3, 4);
  line(3); if (irandom_range(0, 15) == 0) self[v::color_random] = random_range(0.3, 0.8);
  line(4); self[v::r_s] = lerp(255, 248, self[v::color_random]);
  self[v::r_e] = 248;
  self[v::g_s] = lerp(216, 70, self[v::color_random]);
  self[v::g_e] = 70;
  self[v::b_s] = lerp(62, 28, self[v::color_random]);
  self[v::b_e] = 28;
  line(5); if (irandom_range(0, 5) == 0) self[v::sprk_speed] = random_range(2, 3);
  if (irandom_range(0, 5) == 0) self[v::sprk_scale] *= random_range(1.2, 2);
  line(6); self[v::sprk_t] = 0;
  self[v::sprk_increment] = random_range(2, 3);
  self[v::sprk_amplitude] = random_range(60, 80);
  self[v::sprk_life] = random_range(15, self[v::max_life]);
  self[v::sprk_life_default] = self[v::sprk_life];
  line(7); self[v::default_direction] = random_range(80, 100);
  self[v::direction] = self[v::default_direction];
  self[v::speed] = random_range(1, 2.1);
  self[v::default_speed] = self[v::speed];
  line(8); self[v::x] = self[v::width] / 2 + 0.22 * NormalSample() * self[v::width] / 2;
  line(9); self[v::y] += random_range(5, 50);
  line(10); self[v::glow_power] = abs(1 - distance_to_point(self[v::width] / 2, self[v::height]) / (self[v::width] / 2));
  self[v::glow_power] *= choose(0, 0, 0, 1);
}
