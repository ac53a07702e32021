// Ready-made particle effects: twelve kinds in three sizes, each a fixed
// recipe of particle type settings and counts, made in one of two shared
// persistent systems, one drawn below everything and one above.
#pragma once

#include <cstdint>

enum EffectKind : int32_t {
  ef_explosion = 0,
  ef_ring,
  ef_ellipse,
  ef_firework,
  ef_smoke,
  ef_smokeup,
  ef_star,
  ef_spark,
  ef_flare,
  ef_cloud,
  ef_rain,
  ef_snow,
};

// The two systems and the effect types, made when missing.
void Effects_Init();
// Size 0 small, 2 large, anything else medium; a kind outside 0..11 makes
// nothing (after the systems and types are made).
void Effect_Create(bool below, int32_t kind, float x, float y, int32_t size, uint32_t colour);
// Both systems emptied (room start, effect_clear).
void Effects_Clear();
// How much faster than 30 frames a second the game runs: effects scale
// their speeds, growths and lives by it.
float Effect_SpeedFactor();
// The two systems' indices (-1 until made), for tests.
int32_t Effects_BelowSystem();
int32_t Effects_AboveSystem();
// ParticleTypes_DestroyAll forgets the effect types with this.
void Effects_ForgetTypes();
