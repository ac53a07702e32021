// What the standard, smoke and huge explosions share: the blast they put on
// the screen when they go off (hit-stop, shake, contrast, glitch), the burning
// debris they throw on their first step and the light streak they draw at
// the screen edge away from them.
#pragma once

#include "game/lang/Game.h"

namespace game::effects {

// A hit-stop (one chance in four, only inside the given view rectangle)
// slows the whole game to `framesPerSecond` by setting the camera's speed
// factor, which the camera eases back; then the shake and the screen
// effects near the player jet.
inline void HitStop(Instance& self, const Value& left, const Value& top, const Value& right, const Value& bottom,
                    double speedFactor, double framesPerSecond) {
  self[v::hitstop_chance] = choose(0, 0, 0, 1);
  if (point_in_rectangle(self[v::x], self[v::y], left, top, right, bottom) && self[v::hitstop_chance] == 1) {
    ob_camera[v::roomspeed_mod] = speedFactor;
    game_set_speed(framesPerSecond, 0);
  }
}

// The shake falls by 1 per 60 pixels from the player jet, 0 from 720 on.
// With no jet there is nobody to shake for.
inline void ShakeByDistance(Instance& self) {
  if (!instance_exists(ob_player)) return;
  const Value distance = point_distance(self[v::x], self[v::y], ob_player[v::x], ob_player[v::y]);
  sc_camera_set_shake(12 - min(12, distance / 60), 10);
}

inline void ContrastAndGlitch(Instance& self) {
  if (distance_to_object(ob_player) < 400) global[v::screen_mixedcontrast] = 0.8;
  if (distance_to_object(ob_player) < 400) {
    global[v::glitch_blastshake_intensity] = (1 - distance_to_object(ob_player) / 400) * 0.2;
  }
}

// Debris mode 1 throws 2 to 6 burning traces once, mode 2 does so on a coin.
inline void ThrowDebrisOnce(Instance& self) {
  const bool always = self[v::spawn_traces] == 1;
  const bool onCoin = self[v::spawn_traces] == 2;
  if ((!always && !onCoin) || self[v::trace_spawned] != 0) return;
  self[v::trace_spawned] = 1;
  if (onCoin) {
    self[v::rndtr] = irandom_range(0, 1);
    if (self[v::rndtr] != 1) return;
  }
  for (int32_t n = irandom_range(2, 6).Int(); n > 0; --n) {
    self[v::xxx] = instance_create(self[v::x], self[v::y], ob_particle_explosiontrace);
    self[v::xxx][v::trace_sprite] = self[v::exptrace_sprite];
  }
}

// A red streak with a thinner white core at the screen edge farther from the
// explosion, while flare_size2 lasts and the explosion is near the view.
inline void DrawEdgeStreak(Instance& self, const Value& viewX, const Value& viewY) {
  const Value f = self[v::flare_size2];
  if (!(f > 0) || !(distance_to_point(viewX + 480, viewY + 270) < 600)) return;
  draw_set_blend_mode(1);
  self[v::flash_y] = self[v::y] < viewY + 270 ? viewY + 540 : viewY;
  DrawSpriteExtDirect(1294, 0, self[v::x], self[v::flash_y], ((9.5 - f) * 0.3 + random_range(0, 1) * f / 10) * 0.3,
                      f * 0.3 + random_range(0, 1) * f / 10, 0, 255, f * random_range(0.9, 1));
  DrawSpriteExtDirect(1294, 0, self[v::x], self[v::flash_y], ((9.5 - f) * 0.3 + random_range(0, 1) * f / 10) * 0.2,
                      (f * 0.3 + random_range(0, 1) * f / 10) * 0.5, 0, 16777215, f * random_range(0.9, 1));
  draw_set_blend_mode(0);
}

}  // namespace game::effects
