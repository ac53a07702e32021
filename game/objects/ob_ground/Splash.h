// Where something touches the sea: a splash at the water line and, for most
// kinds, a splash sound at the object.
#pragma once

#include "game/lang/Game.h"

namespace game::ground {

struct SplashSound {
  double sound, reference, maximum, priority, gain;
};
inline constexpr SplashSound kLargeSplash{89, 300, 1000, 1, 1};

inline void Splash(Instance& self, Instance& other) {
  part_particles_create(global[v::ps_watersplash_alt], other[v::x], self[v::y] + 2, global[v::pt_watersplash_alt], 1);
}

inline void SplashNoise(Instance& other, const SplashSound& s) {
  audio_play_sound_at(s.sound, other[v::x], other[v::y], 0, s.reference, s.maximum, 1, false, s.priority);
  audio_sound_gain(s.sound, s.gain * global[v::sys_sfx_volume], 0);
  audio_sound_pitch(s.sound, random_range(0.9, 1.1));
}

}  // namespace game::ground
