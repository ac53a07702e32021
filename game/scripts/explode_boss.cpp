// explode_boss(): one burst around a boss: the boss explosion, two burning
// traces, the huge explosion, a white flash, a long shake, the screen's
// glitch by the camera's distance, and a spray of plain and burning debris.
#include "game/lang/Game.h"

namespace game {
namespace {

constexpr int kDebrisSprite = 232;
constexpr int kTraceSprite = 323;

// Pieces of wreckage flying every way from just above the boss.
void ThrowDebris(Instance& self, const Value& count, int trailKind, int shortestLife, int longestLife) {
  for (Value k = 0; k < count; ++k) {
    sc_create_effect_crash(self[v::x], self[v::y] - 5, self[v::id], kDebrisSprite, 0, irandom_range(0, 2),
                           trailKind, random_range(0.05, 0.1), random(360), 8, irandom_range(-30, 30),
                           irandom_range(-30, 30), irandom_range(-2, 2), irandom_range(shortestLife, longestLife), 1,
                           1);
  }
}

}  // namespace
}  // namespace game

GAME_SCRIPT(explode_boss) {
  const Value x = self[v::x];
  const Value y = self[v::y];
  const Value depth = self[v::depth];
  line(2); instance_create_depth(x, y, depth - 1, ob_explosion_boss);
  line(3); for (int k = 0; k < 2; ++k) {
    line(4); self[v::xxx] = instance_create_depth(x, y, depth + 5, ob_particle_explosiontrace);
    line(5); self[v::xxx][v::trace_sprite] = kTraceSprite;
  }
  line(7); instance_create_depth(x, y, depth - 50, ob_fx_explosion_huge);
  line(8); self[v::flash] = instance_create_depth(0, 0, -500, ob_flash);
  line(9); self[v::flash][v::brightness] = 250;
  line(10); self[v::flash][v::blink_spd] = 10;
  line(11); sc_camera_set_shake(5, 60);
  // Strongest at the camera and gone at 400 pixels; the absolute value, so
  // it rises again beyond.
  line(12); global[v::glitch_blastshake_intensity] = abs((1 - distance_to_object(ob_camera) / 400) * 0.2);
  line(13); ThrowDebris(self, irandom_range(4, 8), 0, 30, 80);
  line(14); ThrowDebris(self, irandom_range(3, 6), 1, 50, 90);
  return 0;
}
