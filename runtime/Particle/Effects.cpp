#include "runtime/Particle/Effects.h"

#include <cmath>

#include "runtime/Base/Random.h"
#include "runtime/Particle/Particle.h"
#include "runtime/Room/Layer.h"
#include "runtime/Room/Room.h"
#include "runtime/Run/GameSpeed.h"
#include "runtime/Run/MainLoopSeam.h"

namespace {

int32_t belowSystem = -1, aboveSystem = -1;
bool typesMade = false;

// The 35 types in creation order.
struct EffectTypes {
  int32_t explosion[6];  // small A, small B, medium A, medium B, large A, large B
  int32_t ring[3], ellipse[3], firework[3], smoke[3], smokeup[3], star[3], spark[3], flare[3], cloud[3];
  int32_t rain, snow;
};
EffectTypes types;

int32_t SizeIndex(int32_t size) { return size == 0 ? 0 : size == 2 ? 2 : 1; }

// n / e to the nearest integer, ties to even.
int32_t Life(float n, float e) { return int32_t(std::nearbyint(n / e)); }

CParticleType& Type(int32_t index) { return *ParticleType_Get(index); }

void SetSize(CParticleType& t, float min, float max, float increment) {
  t.sizeMin = min;
  t.sizeMax = max;
  t.sizeIncrement = increment;
  t.sizeWiggle = 0;
}
void SetSpeed(CParticleType& t, float min, float max, float increment) {
  t.speedMin = min;
  t.speedMax = max;
  t.speedIncrement = increment;
  t.speedWiggle = 0;
}
void SetDirection(CParticleType& t, float min, float max, float wiggle = 0) {
  t.directionMin = min;
  t.directionMax = max;
  t.directionIncrement = 0;
  t.directionWiggle = wiggle;
}
void SetAnyAngle(CParticleType& t) {
  t.angleMin = 0;
  t.angleMax = 360;
  t.angleIncrement = t.angleWiggle = 0;
  t.angleRelative = false;
}
void SetAlpha2(CParticleType& t, float a, float b) {
  t.alpha1 = a;
  t.alpha3 = b;
  t.alpha2 = (a + b) / 2;
}
void SetLife(CParticleType& t, int32_t min, int32_t max) {
  t.lifeMin = min;
  t.lifeMax = max;
}
void SetShape(CParticleType& t, int32_t shape) {
  t.shape = shape;
  t.sprite = -1;
}

void Explosion(int32_t s, float x, float y, int32_t size, uint32_t colour, float e) {
  struct Recipe {
    float sizeA, growA, speed, slow, lifeMin, lifeMax, growB, lifeB;
  };
  static constexpr Recipe kRecipes[3] = {{0.1f, 0.05f, 2, -0.1f, 10, 15, 0.1f, 15},
                                         {0.3f, 0.1f, 4, -0.18f, 12, 17, 0.2f, 17},
                                         {0.4f, 0.2f, 7, -0.2f, 15, 20, 0.4f, 20}};
  const int32_t n = SizeIndex(size);
  const Recipe& r = kRecipes[n];
  CParticleType& a = Type(types.explosion[n * 2]);
  SetShape(a, 10);
  SetSize(a, r.sizeA, r.sizeA, r.growA * e);
  SetAnyAngle(a);
  SetDirection(a, 0, 360);
  SetSpeed(a, r.speed * e, r.speed * e, r.slow * e);
  SetAlpha2(a, 0.6f, 0);
  SetLife(a, Life(r.lifeMin, e), Life(r.lifeMax, e));
  CParticleType& b = Type(types.explosion[n * 2 + 1]);
  SetShape(b, 10);
  SetSize(b, r.sizeA, r.sizeA, r.growB * e);
  SetAnyAngle(b);
  SetAlpha2(b, 0.8f, 0);
  SetLife(b, Life(r.lifeB, e), Life(r.lifeB, e));
  Particles_CreateColour(s, x, y, types.explosion[n * 2], colour, 20);
  Particles_CreateColour(s, x, y, types.explosion[n * 2 + 1], 0, 1);
}

void Ring(int32_t s, const int32_t* set, float x, float y, int32_t size, uint32_t colour, float e, bool flat) {
  static constexpr float kGrowth[2][3] = {{0.15f, 0.25f, 0.4f}, {0.2f, 0.35f, 0.6f}};
  static constexpr float kLife[3][2] = {{10, 12}, {13, 15}, {18, 20}};
  const int32_t n = SizeIndex(size);
  CParticleType& t = Type(set[n]);
  SetShape(t, 6);
  SetAlpha2(t, 1, 0);
  SetSize(t, 0, 0, kGrowth[flat ? 1 : 0][n] * e);
  if (flat) {
    t.xScale = 1;
    t.yScale = 0.5f;
  }
  SetLife(t, Life(kLife[n][0], e), Life(kLife[n][1], e));
  Particles_CreateColour(s, x, y, set[n], colour, 1);
}

void Firework(int32_t s, float x, float y, int32_t size, uint32_t colour, float e) {
  static constexpr float kSpeed[3] = {3, 6, 8}, kGravity[3] = {0.1f, 0.15f, 0.17f};
  static constexpr float kLife[3][2] = {{15, 25}, {20, 30}, {30, 40}};
  static constexpr int32_t kCount[3] = {75, 150, 250};
  const int32_t n = SizeIndex(size);
  CParticleType& t = Type(types.firework[1]);
  SetShape(t, 8);
  SetSize(t, 0.1f, 0.2f, 0);
  SetSpeed(t, 0.5f * e, kSpeed[n] * e, 0);
  SetDirection(t, 0, 360);
  SetAlpha2(t, 1, 0.4f);
  SetLife(t, Life(kLife[n][0], e), Life(kLife[n][1], e));
  t.gravityAmount = kGravity[n] * e;
  t.gravityDirection = 270;
  Particles_CreateColour(s, x, y, types.firework[1], colour, kCount[n]);
}

void Smoke(int32_t s, const int32_t* set, float x, float y, int32_t size, uint32_t colour, float e, bool rising) {
  static constexpr float kSize[3][2] = {{0.2f, 0.4f}, {0.4f, 0.7f}, {0.4f, 1.0f}};
  static constexpr float kLife[3] = {25, 30, 50};
  static constexpr float kRise[3][2] = {{3, 4}, {5, 6}, {6, 7}};
  static constexpr int32_t kCount[3] = {6, 11, 16}, kRadius[3] = {5, 15, 30};
  const int32_t n = SizeIndex(size);
  CParticleType& t = Type(set[n]);
  SetShape(t, 10);
  SetSize(t, kSize[n][0], kSize[n][1], -0.01f * e);
  SetAlpha2(t, 0.4f, 0);
  SetLife(t, Life(kLife[n], e), Life(kLife[n], e));
  if (rising) {
    SetSpeed(t, kRise[n][0] * e, kRise[n][1] * e, 0);
    SetDirection(t, 90, 90);
  }
  const int32_t r = kRadius[n];
  for (int32_t k = 0; k < kCount[n]; ++k) {
    const int32_t j = int32_t(RandomUInt32Mod(2 * r));
    const int32_t i = int32_t(RandomUInt32Mod(2 * r));
    Particles_CreateColour(s, x - float(r) + float(i), y - float(r) + float(j), set[n], colour, 1);
  }
}

void Glint(int32_t s, const int32_t* set, int32_t shape, float x, float y, int32_t size, uint32_t colour, float e) {
  static constexpr float kSize[3] = {0.4f, 0.75f, 1.2f}, kShrink[3] = {-0.02f, -0.03f, -0.04f};
  static constexpr float kLife[3] = {20, 25, 30};
  const int32_t n = SizeIndex(size);
  CParticleType& t = Type(set[n]);
  SetShape(t, shape);
  SetSize(t, kSize[n], kSize[n], kShrink[n] * e);
  SetAnyAngle(t);
  SetLife(t, Life(kLife[n], e), Life(kLife[n], e));
  Particles_CreateColour(s, x, y, set[n], colour, 1);
}

void Cloud(int32_t s, float x, float y, int32_t size, uint32_t colour, float e) {
  static constexpr float kSize[3] = {2, 4, 8};
  const int32_t n = SizeIndex(size);
  CParticleType& t = Type(types.cloud[n]);
  SetShape(t, 10);
  SetSize(t, kSize[n], kSize[n], 0);
  t.xScale = 1;
  t.yScale = 0.5f;
  t.alpha1 = 0;
  t.alpha2 = 0.3f;
  t.alpha3 = 0;
  SetLife(t, Life(100, e), Life(100, e));
  Particles_CreateColour(s, x, y, types.cloud[n], colour, 1);
}

// Rain and snow fall from along the top of the room, wherever asked.
void Weather(int32_t s, bool snow, int32_t size, uint32_t colour, float e) {
  static constexpr int32_t kRain[3] = {2, 5, 9}, kSnow[3] = {1, 3, 7};
  const int32_t n = SizeIndex(size);
  const CRoom* room = CurrentRoom();
  const float width = room != nullptr ? float(room->width) : 0.0f;
  const float height = room != nullptr ? float(room->height) : 0.0f;
  const int32_t index = snow ? types.snow : types.rain;
  CParticleType& t = Type(index);
  if (snow) {
    SetShape(t, 13);
    SetSize(t, 0.1f, 0.25f, 0);
    t.alpha1 = t.alpha2 = t.alpha3 = 0.6f;
    SetAnyAngle(t);
    SetSpeed(t, 2.5f * e, 3 * e, 0);
    SetDirection(t, 240, 300, 20);
  } else {
    SetShape(t, 3);
    SetSize(t, 0.2f, 0.3f, 0);
    t.angleMin = t.angleMax = t.angleIncrement = t.angleWiggle = 0;
    t.angleRelative = true;
    SetSpeed(t, 7 * e, 7 * e, 0);
    SetDirection(t, 260, 260);
    t.alpha1 = t.alpha2 = t.alpha3 = 0.4f;
  }
  const int32_t life = int32_t(std::nearbyint(height * (snow ? 0.5f : 0.2f) / e));
  SetLife(t, life, life);
  const int32_t count = snow ? kSnow[n] : kRain[n];
  for (int32_t k = 0; k < count; ++k) {
    const float v = float(RandomFraction(20.0));
    const float u = float(RandomFraction(1.0));
    Particles_CreateColour(s, u * 1.2f * width - (snow ? 60.0f : 0.0f), v - 30.0f, index, colour, 1);
  }
}

int32_t MakeSystem(int32_t system, float layerDepth, float olderDepth) {
  if (ParticleSystem_Exists(system)) return system;
  const int32_t made = ParticleSystem_Create(-1, true);
  ParticleSystem_SetDepth(made, LayerSystemActive ? layerDepth : olderDepth);
  return made;
}

}  // namespace

void Effects_Init() {
  belowSystem = MakeSystem(belowSystem, 50.0f, 100000.0f);
  aboveSystem = MakeSystem(aboveSystem, -15000.0f, -100000.0f);
  if (typesMade) return;
  int32_t* all = &types.explosion[0];
  for (int32_t i = 0; i < int32_t(sizeof(EffectTypes) / sizeof(int32_t)); ++i) all[i] = ParticleType_Create();
  typesMade = true;
}

float Effect_SpeedFactor() {
  const int32_t s = LayerSystemActive ? int32_t(FrameRate_Get()) : (CurrentRoom() ? CurrentRoom()->speed : 30);
  const float f = float(FrameStatistics.fps);
  if (s <= 30 || f <= 30.0f) return 1.0f;
  return float(s) / f < 1.2f ? 30.0f / float(s) : 30.0f / f;
}

void Effect_Create(bool below, int32_t kind, float x, float y, int32_t size, uint32_t colour) {
  Effects_Init();
  const int32_t s = below ? belowSystem : aboveSystem;
  const float e = Effect_SpeedFactor();
  switch (kind) {
    case ef_explosion: Explosion(s, x, y, size, colour, e); break;
    case ef_ring: Ring(s, types.ring, x, y, size, colour, e, false); break;
    case ef_ellipse: Ring(s, types.ellipse, x, y, size, colour, e, true); break;
    case ef_firework: Firework(s, x, y, size, colour, e); break;
    case ef_smoke: Smoke(s, types.smoke, x, y, size, colour, e, false); break;
    case ef_smokeup: Smoke(s, types.smokeup, x, y, size, colour, e, true); break;
    case ef_star: Glint(s, types.star, 4, x, y, size, colour, e); break;
    case ef_spark: Glint(s, types.spark, 9, x, y, size, colour, e); break;
    case ef_flare: Glint(s, types.flare, 8, x, y, size, colour, e); break;
    case ef_cloud: Cloud(s, x, y, size, colour, e); break;
    case ef_rain: Weather(s, false, size, colour, e); break;
    case ef_snow: Weather(s, true, size, colour, e); break;
    default: break;
  }
}

void Effects_Clear() {
  if (belowSystem != -1) ParticleSystem_ClearParticles(belowSystem);
  if (aboveSystem != -1) ParticleSystem_ClearParticles(aboveSystem);
}

int32_t Effects_BelowSystem() { return belowSystem; }
int32_t Effects_AboveSystem() { return aboveSystem; }
void Effects_ForgetTypes() { typesMade = false; }
