// The particle family: part_type_*, part_system_*, part_particles_* and
// part_emitter_*. Each handler converts its arguments and calls one
// operation of the particle module; only the getters set a result.
#include <string>

#include "runtime/Base/Value.h"
#include "runtime/Code/Arguments.h"
#include "runtime/Code/BuiltinFunctions.h"
#include "runtime/Function/LayerBuiltins.h"
#include "runtime/Function/ResourceBuiltinSupport.h"
#include "runtime/Particle/Effects.h"
#include "runtime/Particle/Particle.h"
#include "runtime/Particle/ParticleDraw.h"
#include "runtime/Room/Room.h"

namespace {

#define PARTICLE_BUILTIN(name) LAYER_BUILTIN(name)

int32_t I(ScriptValue* args, int i) { return KVGI32(args, i); }
float F(ScriptValue* args, int i) { return KVGF(args, i); }
bool B(ScriptValue* args, int i) { return KVGB(args, i); }
void Answer(ScriptValue& result, double value) { AnswerReal(result, value); }

// Setters that store their arguments in a type.
template <typename Store>
void WithType(ScriptValue* args, Store&& store) {
  if (CParticleType* type = ParticleType_Get(I(args, 0))) store(*type);
}

PARTICLE_BUILTIN(F_TypeCreate) { Answer(result, ParticleType_Create()); }
PARTICLE_BUILTIN(F_TypeDestroy) { ParticleType_Destroy(I(args, 0)); }
PARTICLE_BUILTIN(F_TypeExists) { Answer(result, ParticleType_Exists(I(args, 0)) ? 1 : 0); }
PARTICLE_BUILTIN(F_TypeClear) { ParticleType_Clear(I(args, 0)); }
PARTICLE_BUILTIN(F_TypeShape) {
  WithType(args, [&](CParticleType& t) {
    t.shape = I(args, 1);
    t.sprite = -1;
  });
}
PARTICLE_BUILTIN(F_TypeSprite) {
  WithType(args, [&](CParticleType& t) {
    t.sprite = I(args, 1);
    t.animate = B(args, 2);
    t.stretch = B(args, 3);
    t.randomFrame = B(args, 4);
  });
}
// min, max, increment, wiggle into four consecutive float fields.
template <float CParticleType::*Min, float CParticleType::*Max, float CParticleType::*Increment,
          float CParticleType::*Wiggle>
PARTICLE_BUILTIN(F_TypeRange) {
  WithType(args, [&](CParticleType& t) {
    t.*Min = F(args, 1);
    t.*Max = F(args, 2);
    t.*Increment = F(args, 3);
    t.*Wiggle = F(args, 4);
  });
}
PARTICLE_BUILTIN(F_TypeOrientation) {
  F_TypeRange<&CParticleType::angleMin, &CParticleType::angleMax, &CParticleType::angleIncrement,
              &CParticleType::angleWiggle>(result, self, other, argc, args);
  WithType(args, [&](CParticleType& t) { t.angleRelative = B(args, 5); });
}
PARTICLE_BUILTIN(F_TypeScale) {
  WithType(args, [&](CParticleType& t) {
    t.xScale = F(args, 1);
    t.yScale = F(args, 2);
  });
}
PARTICLE_BUILTIN(F_TypeLife) {
  WithType(args, [&](CParticleType& t) {
    t.lifeMin = I(args, 1);
    t.lifeMax = I(args, 2);
  });
}
PARTICLE_BUILTIN(F_TypeStep) {
  WithType(args, [&](CParticleType& t) {
    t.stepNumber = I(args, 1);
    t.stepType = I(args, 2);
  });
}
PARTICLE_BUILTIN(F_TypeDeath) {
  WithType(args, [&](CParticleType& t) {
    t.deathNumber = I(args, 1);
    t.deathType = I(args, 2);
  });
}
PARTICLE_BUILTIN(F_TypeGravity) {
  WithType(args, [&](CParticleType& t) {
    t.gravityAmount = F(args, 1);
    t.gravityDirection = F(args, 2);
  });
}
// Colour mode `Mode` with its first `Count` parameters from the arguments.
template <int32_t Mode, int Count>
PARTICLE_BUILTIN(F_TypeColour) {
  WithType(args, [&](CParticleType& t) {
    t.colourMode = Mode;
    for (int i = 0; i < Count; ++i) t.colour[i] = I(args, 1 + i);
  });
}
PARTICLE_BUILTIN(F_TypeAlpha1) {
  WithType(args, [&](CParticleType& t) { t.alpha1 = t.alpha2 = t.alpha3 = F(args, 1); });
}
PARTICLE_BUILTIN(F_TypeAlpha2) {
  WithType(args, [&](CParticleType& t) {
    t.alpha1 = F(args, 1);
    t.alpha3 = F(args, 2);
    t.alpha2 = (t.alpha1 + t.alpha3) / 2.0f;
  });
}
PARTICLE_BUILTIN(F_TypeAlpha3) {
  WithType(args, [&](CParticleType& t) {
    t.alpha1 = F(args, 1);
    t.alpha2 = F(args, 2);
    t.alpha3 = F(args, 3);
  });
}
PARTICLE_BUILTIN(F_TypeBlend) {
  WithType(args, [&](CParticleType& t) { t.additive = B(args, 1); });
}

PARTICLE_BUILTIN(F_SystemCreate) { Answer(result, ParticleSystem_Create(-1, true)); }
PARTICLE_BUILTIN(F_SystemDestroy) { ParticleSystem_Destroy(I(args, 0)); }
PARTICLE_BUILTIN(F_SystemExists) { Answer(result, ParticleSystem_Exists(I(args, 0)) ? 1 : 0); }
PARTICLE_BUILTIN(F_SystemClear) { ParticleSystem_Clear(I(args, 0)); }
PARTICLE_BUILTIN(F_SystemDrawOrder) { ParticleSystem_SetDrawOrder(I(args, 0), B(args, 1)); }
PARTICLE_BUILTIN(F_SystemDepth) { ParticleSystem_SetDepth(I(args, 0), F(args, 1)); }
PARTICLE_BUILTIN(F_SystemPosition) { ParticleSystem_SetPosition(I(args, 0), F(args, 1), F(args, 2)); }
PARTICLE_BUILTIN(F_SystemAutoUpdate) { ParticleSystem_SetAutomaticUpdate(I(args, 0), B(args, 1)); }
PARTICLE_BUILTIN(F_SystemAutoDraw) { ParticleSystem_SetAutomaticDraw(I(args, 0), B(args, 1)); }
PARTICLE_BUILTIN(F_SystemUpdate) { ParticleSystem_Update(I(args, 0)); }
PARTICLE_BUILTIN(F_SystemDrawIt) { ParticleSystem_Draw(I(args, 0)); }
PARTICLE_BUILTIN(F_SystemCreateLayer) {
  CRoom* room = GetTargetRoom();
  CLayer* layer = room != nullptr ? LayerArgument(room, args, 0) : nullptr;
  const bool persistent = argc >= 2 && B(args, 1);
  Answer(result, layer != nullptr ? ParticleSystem_Create(layer->id, persistent) : -1);
}
PARTICLE_BUILTIN(F_SystemGetLayer) { Answer(result, ParticleSystem_GetLayer(I(args, 0))); }
PARTICLE_BUILTIN(F_SystemLayer) {
  CRoom* room = GetTargetRoom();
  if (CLayer* layer = room != nullptr ? LayerArgument(room, args, 1) : nullptr)
    ParticleSystem_SetLayer(I(args, 0), layer->id);
  Answer(result, -1);
}

PARTICLE_BUILTIN(F_ParticlesCreate) { Particles_Create(I(args, 0), F(args, 1), F(args, 2), I(args, 3), I(args, 4)); }
PARTICLE_BUILTIN(F_ParticlesCreateColour) {
  Particles_CreateColour(I(args, 0), F(args, 1), F(args, 2), I(args, 3), uint32_t(I(args, 4)), I(args, 5));
}
PARTICLE_BUILTIN(F_ParticlesClear) { ParticleSystem_ClearParticles(I(args, 0)); }
PARTICLE_BUILTIN(F_ParticlesCount) { Answer(result, ParticleSystem_CountParticles(I(args, 0))); }

PARTICLE_BUILTIN(F_EmitterCreate) { Answer(result, ParticleEmitter_Create(I(args, 0))); }
PARTICLE_BUILTIN(F_EmitterDestroy) { ParticleEmitter_Destroy(I(args, 0), I(args, 1)); }
PARTICLE_BUILTIN(F_EmitterDestroyAll) { ParticleEmitter_DestroyAll(I(args, 0)); }
PARTICLE_BUILTIN(F_EmitterExists) { Answer(result, ParticleEmitter_Exists(I(args, 0), I(args, 1)) ? 1 : 0); }
PARTICLE_BUILTIN(F_EmitterClear) { ParticleEmitter_Clear(I(args, 0), I(args, 1)); }
PARTICLE_BUILTIN(F_EmitterRegion) {
  ParticleEmitter_SetRegion(I(args, 0), I(args, 1), F(args, 2), F(args, 3), F(args, 4), F(args, 5), I(args, 6),
                            I(args, 7));
}
PARTICLE_BUILTIN(F_EmitterBurst) { ParticleEmitter_Burst(I(args, 0), I(args, 1), I(args, 2), I(args, 3)); }
PARTICLE_BUILTIN(F_EmitterStream) { ParticleEmitter_SetStream(I(args, 0), I(args, 1), I(args, 2), I(args, 3)); }

PARTICLE_BUILTIN(F_EffectCreateBelow) {
  Effect_Create(true, I(args, 0), F(args, 1), F(args, 2), I(args, 3), uint32_t(I(args, 4)));
}
PARTICLE_BUILTIN(F_EffectCreateAbove) {
  Effect_Create(false, I(args, 0), F(args, 1), F(args, 2), I(args, 3), uint32_t(I(args, 4)));
}
PARTICLE_BUILTIN(F_EffectClear) { Effects_Clear(); }

using Entry = ResourceBuiltinEntry;

using T = CParticleType;
constexpr Entry kTypeEntries[] = {
    {"part_type_create", F_TypeCreate, 0},
    {"part_type_destroy", F_TypeDestroy, 1},
    {"part_type_exists", F_TypeExists, 1},
    {"part_type_clear", F_TypeClear, 1},
    {"part_type_shape", F_TypeShape, 2},
    {"part_type_sprite", F_TypeSprite, 5},
    {"part_type_size", F_TypeRange<&T::sizeMin, &T::sizeMax, &T::sizeIncrement, &T::sizeWiggle>, 5},
    {"part_type_scale", F_TypeScale, 3},
    {"part_type_life", F_TypeLife, 3},
    {"part_type_step", F_TypeStep, 3},
    {"part_type_death", F_TypeDeath, 3},
    {"part_type_speed", F_TypeRange<&T::speedMin, &T::speedMax, &T::speedIncrement, &T::speedWiggle>, 5},
    {"part_type_direction",
     F_TypeRange<&T::directionMin, &T::directionMax, &T::directionIncrement, &T::directionWiggle>, 5},
    {"part_type_orientation", F_TypeOrientation, 6},
    {"part_type_gravity", F_TypeGravity, 3},
};
// Registered under "color" and again under "colour".
constexpr Entry kColourEntries[] = {
    {"mix", F_TypeColour<5, 2>, 3}, {"rgb", F_TypeColour<3, 6>, 7}, {"hsv", F_TypeColour<4, 6>, 7},
    {"1", F_TypeColour<0, 1>, 2},   {"2", F_TypeColour<1, 2>, 3},   {"3", F_TypeColour<2, 3>, 4},
    {"", F_TypeColour<2, 3>, 4},
};
constexpr Entry kRestEntries[] = {
    {"part_type_alpha1", F_TypeAlpha1, 2},
    {"part_type_alpha2", F_TypeAlpha2, 3},
    {"part_type_alpha3", F_TypeAlpha3, 4},
    {"part_type_alpha", F_TypeAlpha3, 4},
    {"part_type_blend", F_TypeBlend, 2},
    {"part_system_create", F_SystemCreate, 0},
    {"part_system_destroy", F_SystemDestroy, 1},
    {"part_system_exists", F_SystemExists, 1},
    {"part_system_clear", F_SystemClear, 1},
    {"part_system_draw_order", F_SystemDrawOrder, 2},
    {"part_system_depth", F_SystemDepth, 2},
    {"part_system_position", F_SystemPosition, 3},
    {"part_system_automatic_update", F_SystemAutoUpdate, 2},
    {"part_system_automatic_draw", F_SystemAutoDraw, 2},
    {"part_system_update", F_SystemUpdate, 1},
    {"part_system_drawit", F_SystemDrawIt, 1},
    {"part_system_create_layer", F_SystemCreateLayer, -1},
    {"part_system_get_layer", F_SystemGetLayer, 1},
    {"part_system_layer", F_SystemLayer, 2},
    {"part_particles_create", F_ParticlesCreate, 5},
    {"part_particles_create_color", F_ParticlesCreateColour, 6},
    {"part_particles_create_colour", F_ParticlesCreateColour, 6},
    {"part_particles_clear", F_ParticlesClear, 1},
    {"part_particles_count", F_ParticlesCount, 1},
    {"part_emitter_create", F_EmitterCreate, 1},
    {"part_emitter_destroy", F_EmitterDestroy, 2},
    {"part_emitter_destroy_all", F_EmitterDestroyAll, 1},
    {"part_emitter_exists", F_EmitterExists, 2},
    {"part_emitter_clear", F_EmitterClear, 2},
    {"part_emitter_region", F_EmitterRegion, 8},
    {"part_emitter_burst", F_EmitterBurst, 4},
    {"part_emitter_stream", F_EmitterStream, 4},
    {"effect_create_below", F_EffectCreateBelow, 5},
    {"effect_create_above", F_EffectCreateAbove, 5},
    {"effect_clear", F_EffectClear, 0},
};

}  // namespace

void RegisterParticleFunctions() {
  RegisterResourceEntries(kTypeEntries);
  for (const char* spelling : {"part_type_color", "part_type_colour"}) {
    for (const Entry& e : kColourEntries) {
      std::string name = spelling;
      if (e.name[0] != 0) name += std::string(e.name[0] >= 'a' ? "_" : "") + e.name;
      AddBuiltinFunction(name.c_str(), e.handler, e.argc, 1);
    }
  }
  RegisterResourceEntries(kRestEntries);
}
