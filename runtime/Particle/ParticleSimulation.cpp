// Particle creation and the per-step update of a system: ageing with step
// and death spawns, motion with gravity and wiggles, size, colour and alpha
// over life, and the emitters' bursts and streams.
#include <algorithm>
#include <cmath>

#include "runtime/Base/Random.h"
#include "runtime/Graphics_API/Colour.h"
#include "runtime/Particle/Particle.h"
#include "runtime/Support/Console.h"
#include "runtime/Support/Error.h"

namespace {

constexpr float kPi = 3.1415927f;

float Uniform(float min, float max) {
  if (max - min <= 0.0f) return min;
  return float(double(min) + RandomFraction(1.0) * double(max - min));
}

int32_t UniformInt(int32_t min, int32_t max) { return int32_t(Uniform(float(min), float(max))); }

// A negative count n means one particle with a chance of 1 in -n.
int32_t SpawnCount(int32_t n) {
  if (n >= 0) return n;
  return int32_t(RandomFraction(1.0) * double(-n)) == 0 ? 1 : 0;
}

uint32_t ColourAt(const CParticleType& type, const CParticle& particle) {
  const uint32_t* c = reinterpret_cast<const uint32_t*>(type.colour);
  if (particle.age <= 0 || particle.life <= 0) {
    switch (type.colourMode) {
      case 0:
      case 1:
      case 2:
        return c[0];
      case 3: {
        const uint32_t r = uint32_t(int32_t(Uniform(float(type.colour[0]), float(type.colour[1])))) & 0xFF;
        const uint32_t g = uint32_t(int32_t(Uniform(float(type.colour[2]), float(type.colour[3])))) & 0xFF;
        const uint32_t b = uint32_t(int32_t(Uniform(float(type.colour[4]), float(type.colour[5])))) & 0xFF;
        return r | g << 8 | b << 16;
      }
      case 4: {
        const float h = float(int32_t(Uniform(float(type.colour[0]), float(type.colour[1]))));
        const float s = float(int32_t(Uniform(float(type.colour[2]), float(type.colour[3]))));
        const float v = float(int32_t(Uniform(float(type.colour[4]), float(type.colour[5]))));
        return Colour_FromHSV(HSV_Make(h, s, v));
      }
      case 5:
        return Colour_Merge(c[0], c[1], float(RandomFraction(1.0)));
      default:
        return particle.colour;
    }
  }
  const float f = float(particle.age) / float(particle.life);
  if (type.colourMode == 1) return Colour_Merge(c[0], c[1], std::min(1.0f, f));
  if (type.colourMode == 2) {
    const float g = std::min(2.0f, 2.0f * f);
    return g < 1.0f ? Colour_Merge(c[0], c[1], g) : Colour_Merge(c[1], c[2], g - 1.0f);
  }
  return particle.colour;
}

void InitParticle(CParticle& p, float x, float y, int32_t typeIndex, const CParticleType& type) {
  p = CParticle();
  p.alive = true;
  p.type = typeIndex;
  p.x = p.xPrevious = x;
  p.y = p.yPrevious = y;
  p.speed = Uniform(type.speedMin, type.speedMax);
  p.direction = Uniform(type.directionMin, type.directionMax);
  p.angle = Uniform(type.angleMin, type.angleMax);
  p.life = int32_t(Uniform(float(type.lifeMin), float(type.lifeMax)));
  p.age = 0;
  p.colour = ColourAt(type, p);
  p.alpha = type.alpha1;
  p.size = Uniform(type.sizeMin, type.sizeMax);
  p.frameOffset = type.randomFrame ? int32_t(RandomUInt32Mod(10000)) : 0;
  p.wiggleSeed = int32_t(RandomUInt32Mod(100000));
}

// A triangle wave in [-1, 1] over `period` steps, shifted by the seed.
float Wiggle(int32_t age, int32_t seedFactor, int32_t seed, int32_t period) {
  float p = float((age + seedFactor * seed) % period) / (float(period) / 4.0f);
  if (p > 2.0f) p = 4.0f - p;
  return p - 1.0f;
}

void CombineMotion(CParticle& p, float vx, float vy) {
  if (vx == 0.0f) {
    if (vy > 0.0f) p.direction = 270.0f;
    else if (vy < 0.0f) p.direction = 90.0f;
  } else {
    const float a = std::atan2(vy, vx) * 180.0f / kPi;
    p.direction = a <= 0.0f ? -a : 360.0f - a;
  }
  p.direction -= 360.0f * std::floor(p.direction / 360.0f);
  p.speed = std::sqrt(vx * vx + vy * vy);
}

void AgeAndSpawn(int32_t s) {
  CParticleSystem* system = ParticleSystem_Get(s);
  for (int32_t i = 0; i < system->count; ++i) {
    CParticle& p = system->particles[size_t(i)];
    const CParticleType* type = ParticleType_Get(p.type);
    ++p.age;
    const float x = p.x, y = p.y;
    const int32_t own = p.type;
    if (p.age >= p.life) {
      p.alive = false;
      if (type != nullptr) {
        const int32_t n = SpawnCount(type->deathNumber);
        if (n > 0) Particles_Create(s, x, y, type->deathType, n);
      }
      continue;
    }
    if (type == nullptr) continue;
    const int32_t n = SpawnCount(type->stepNumber);
    if (n <= 0) continue;
    if (type->stepType == own) {
      ReportRuntimeError("Error: a particle cannot spawn another of the same type", false);
      continue;
    }
    Particles_Create(s, x, y, type->stepType, n);
  }
  int32_t live = 0;
  for (int32_t i = 0; i < system->count; ++i)
    if (system->particles[size_t(i)].alive) system->particles[size_t(live++)] = system->particles[size_t(i)];
  system->count = live;
}

void Move(CParticle& p, const CParticleType& type) {
  p.xPrevious = p.x;
  p.yPrevious = p.y;
  p.speed = std::max(0.0f, p.speed + type.speedIncrement);
  p.direction += type.directionIncrement;
  p.angle += type.angleIncrement;
  if (type.gravityAmount != 0.0f) {
    const float d = p.direction * kPi / 180.0f, g = type.gravityDirection * kPi / 180.0f;
    const float vx = std::cos(d) * p.speed + std::cos(g) * type.gravityAmount;
    const float vy = -std::sin(d) * p.speed - std::sin(g) * type.gravityAmount;
    CombineMotion(p, vx, vy);
  }
  const float direction = (p.direction + type.directionWiggle * Wiggle(p.age, 3, p.wiggleSeed, 24)) * kPi / 180.0f;
  const float speed = p.speed + type.speedWiggle * Wiggle(p.age, 4, p.wiggleSeed, 20);
  p.x += std::cos(direction) * speed;
  p.y -= std::sin(direction) * speed;
}

void UpdateLook(CParticle& p, const CParticleType& type) {
  p.size = std::max(0.0f, p.size + type.sizeIncrement);
  p.colour = ColourAt(type, p);
  const float f = p.life >= 1 ? 2.0f * float(p.age) / float(p.life) : 1.0f;
  p.alpha = f < 1.0f ? (1.0f - f) * type.alpha1 + f * type.alpha2 : (2.0f - f) * type.alpha2 + (f - 1.0f) * type.alpha3;
}

bool Accepts(int32_t shape, float fx, float fy) {
  const float ex = fx - 0.5f, ey = fy - 0.5f;
  if (shape == 1) return ex * ex + ey * ey <= 0.25f;
  if (shape == 2) return std::fabs(ex) + std::fabs(ey) <= 0.5f;
  return true;
}

}  // namespace

float Particle_RandomInRange(float min, float max, int32_t distribution) {
  if (max - min <= 0.0f) return min;
  if (distribution != 1 && distribution != 2) return float(min + RandomFraction(1.0) * (max - min));
  double x, y, r;
  do {
    x = (RandomFraction(1.0) - 0.5) * 6.0;
    y = std::exp(-0.5 * x * x);
    r = RandomFraction(1.0);
  } while (!(y > r));
  if (distribution == 1) return float(min + (x + 3.0) / 6.0 * (max - min));
  if (x < 0.0) x += 6.0;
  return float(min + x / 6.0 * (max - min));
}

void Particles_Create(int32_t s, float x, float y, int32_t typeIndex, int32_t number) {
  CParticleSystem* system = ParticleSystem_Get(s);
  if (system == nullptr) {
    DebugConsole->Output("part_particles_create :: particle system does not exist!\n");
    return;
  }
  const CParticleType* type = ParticleType_Get(typeIndex);
  if (type == nullptr) {
    DebugConsole->Output("part_particles_create :: particle type does not exist!\n");
    return;
  }
  number = std::min(number, kMaxParticlesPerSystem - system->count);
  for (int32_t i = 0; i < number; ++i) {
    if (system->count >= int32_t(system->particles.size())) system->particles.resize(size_t(system->count) + 100);
    InitParticle(system->particles[size_t(system->count)], x, y, typeIndex, *type);
    ++system->count;
  }
}

void Particles_CreateColour(int32_t s, float x, float y, int32_t typeIndex, uint32_t colour, int32_t number) {
  CParticleSystem* system = ParticleSystem_Get(s);
  const int32_t before = system != nullptr ? system->count : 0;
  Particles_Create(s, x, y, typeIndex, number);
  if (system == nullptr) return;
  for (int32_t i = before; i < system->count; ++i) system->particles[size_t(i)].colour = colour;
}

void ParticleSystem_Update(int32_t s) {
  CParticleSystem* system = ParticleSystem_Get(s);
  if (system == nullptr) return;
  AgeAndSpawn(s);
  for (int32_t i = 0; i < system->count; ++i) {
    CParticle& p = system->particles[size_t(i)];
    if (const CParticleType* type = ParticleType_Get(p.type)) Move(p, *type);
  }
  for (int32_t i = 0; i < system->count; ++i) {
    CParticle& p = system->particles[size_t(i)];
    if (const CParticleType* type = ParticleType_Get(p.type)) UpdateLook(p, *type);
  }
  for (size_t e = 0; e < system->emitters.size(); ++e) {
    const CParticleEmitter emitter = system->emitters[e];
    if (emitter.alive && emitter.streamNumber != 0)
      ParticleEmitter_Burst(s, int32_t(e), emitter.streamType, emitter.streamNumber);
  }
}

void ParticleSystems_UpdateAll() {
  for (int32_t s = 0; s < ParticleSystems_TableSize(); ++s) {
    CParticleSystem* system = ParticleSystem_Get(s);
    if (system != nullptr && system->automaticUpdate) ParticleSystem_Update(s);
  }
}

void ParticleEmitter_Burst(int32_t s, int32_t e, int32_t type, int32_t number) {
  if (!ParticleEmitter_Exists(s, e)) return;
  if (number < 0) {
    if (RandomUInt32Mod(-number) != 0) return;
    number = 1;
  }
  CParticleSystem* system = ParticleSystem_Get(s);
  number = std::min(number, kMaxParticlesPerSystem - system->count);
  if (number <= 0) return;
  const CParticleEmitter emitter = system->emitters[size_t(e)];
  if (int32_t(system->particles.size()) <= system->count + number)
    system->particles.resize(size_t(system->count) + size_t(number));
  for (int32_t made = 0; made < number;) {
    float fx = Particle_RandomInRange(0.0f, 1.0f, emitter.distribution);
    float fy = Particle_RandomInRange(0.0f, 1.0f, emitter.distribution);
    if (emitter.distribution == 2 && emitter.shape != 3) {
      if (RandomFraction(1.0) < 0.5) fx = float(RandomFraction(1.0));
      else fy = float(RandomFraction(1.0));
    }
    if (emitter.shape == 3) fy = fx;
    else if (!Accepts(emitter.shape, fx, fy)) continue;
    Particles_Create(s, emitter.xMin + (emitter.xMax - emitter.xMin) * fx,
                     emitter.yMin + (emitter.yMax - emitter.yMin) * fy, type, 1);
    ++made;
  }
}
