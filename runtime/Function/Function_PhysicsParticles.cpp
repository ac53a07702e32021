// The soft-body particle built-ins. The physics library of this build has
// no particle system, so every world is a world without particles: without
// a world each built-in gives its report; with one, creation answers -1
// (noted once on the debug console), counts and readings answer 0, and the
// rest changes nothing.
#include <cstdio>
#include <string_view>
#include <utility>

#include "runtime/Base/Value.h"
#include "runtime/Buffer/Buffer.h"
#include "runtime/Code/Arguments.h"
#include "runtime/Code/BuiltinFunctions.h"
#include "runtime/DataStructures/DsList.h"
#include "runtime/Function/Function_Physics.h"
#include "runtime/Support/Console.h"

namespace {

// What a particle built-in answers in a world that has a physics world.
enum ParticleAnswer : int32_t {
  ANSWER_NOTHING,       // result left undefined
  ANSWER_MINUS_ONE,     // cannot be made: the preset -1
  ANSWER_ZERO,          // no particles, no groups, no system
};

struct ParticleBuiltin {
  const char* name;
  int32_t argc;
  ParticleAnswer answer;
  bool presetMinusOne;
  int32_t bufferArgument;  // -1: none
  bool listArgument = false;  // argument 0 names a ds list
};

// In registration order.
constexpr ParticleBuiltin kParticleBuiltins[] = {
    {"physics_particle_create", 8, ANSWER_MINUS_ONE, true, -1},
    {"physics_particle_delete", 1, ANSWER_NOTHING, false, -1},
    {"physics_particle_delete_region_circle", 3, ANSWER_NOTHING, false, -1},
    {"physics_particle_delete_region_box", 4, ANSWER_NOTHING, false, -1},
    {"physics_particle_delete_region_poly", 1, ANSWER_NOTHING, false, -1, true},
    {"physics_particle_set_flags", 2, ANSWER_NOTHING, false, -1},
    {"physics_particle_set_category_flags", 2, ANSWER_NOTHING, false, -1},
    {"physics_particle_draw", 4, ANSWER_NOTHING, false, -1},
    {"physics_particle_draw_ext", 9, ANSWER_NOTHING, false, -1},
    {"physics_particle_count", 0, ANSWER_ZERO, true, -1},
    {"physics_particle_get_data", 2, ANSWER_MINUS_ONE, true, 0},
    {"physics_particle_get_data_particle", 3, ANSWER_MINUS_ONE, true, 1},
    {"physics_particle_group_begin", 12, ANSWER_NOTHING, false, -1},
    {"physics_particle_group_circle", 1, ANSWER_NOTHING, false, -1},
    {"physics_particle_group_box", 2, ANSWER_NOTHING, false, -1},
    {"physics_particle_group_polygon", 0, ANSWER_NOTHING, false, -1},
    {"physics_particle_group_add_point", 2, ANSWER_NOTHING, false, -1},
    {"physics_particle_group_end", 0, ANSWER_MINUS_ONE, true, -1},
    {"physics_particle_group_join", 2, ANSWER_NOTHING, false, -1},
    {"physics_particle_group_delete", 1, ANSWER_NOTHING, false, -1},
    {"physics_particle_group_count", 1, ANSWER_ZERO, true, -1},
    {"physics_particle_group_get_data", 3, ANSWER_NOTHING, false, 1},
    {"physics_particle_group_get_mass", 1, ANSWER_ZERO, true, -1},
    {"physics_particle_group_get_inertia", 1, ANSWER_ZERO, true, -1},
    {"physics_particle_group_get_centre_x", 1, ANSWER_ZERO, true, -1},
    {"physics_particle_group_get_centre_y", 1, ANSWER_ZERO, true, -1},
    {"physics_particle_group_get_vel_x", 1, ANSWER_ZERO, true, -1},
    {"physics_particle_group_get_vel_y", 1, ANSWER_ZERO, true, -1},
    {"physics_particle_group_get_ang_vel", 1, ANSWER_ZERO, true, -1},
    {"physics_particle_group_get_x", 1, ANSWER_ZERO, true, -1},
    {"physics_particle_group_get_y", 1, ANSWER_ZERO, true, -1},
    {"physics_particle_group_get_angle", 1, ANSWER_ZERO, true, -1},
    {"physics_particle_set_group_flags", 2, ANSWER_NOTHING, false, -1},
    {"physics_particle_get_group_flags", 1, ANSWER_ZERO, true, -1},
    {"physics_particle_get_max_count", 0, ANSWER_ZERO, true, -1},
    {"physics_particle_get_radius", 0, ANSWER_ZERO, true, -1},
    {"physics_particle_get_density", 0, ANSWER_ZERO, true, -1},
    {"physics_particle_get_damping", 0, ANSWER_ZERO, true, -1},
    {"physics_particle_get_gravity_scale", 0, ANSWER_ZERO, true, -1},
    {"physics_particle_set_max_count", 1, ANSWER_NOTHING, false, -1},
    {"physics_particle_set_radius", 1, ANSWER_NOTHING, false, -1},
    {"physics_particle_set_density", 1, ANSWER_NOTHING, false, -1},
    {"physics_particle_set_damping", 1, ANSWER_NOTHING, false, -1},
    {"physics_particle_set_gravity_scale", 1, ANSWER_NOTHING, false, -1},
};
constexpr int32_t kParticleBuiltinCount = int32_t(sizeof(kParticleBuiltins) / sizeof(kParticleBuiltins[0]));

// The reports name the built-in, some by an older name.
const char* ReportedName(const char* name) {
  struct Rename {
    const char* name;
    const char* reported;
  };
  static constexpr Rename kRenames[] = {
      {"physics_particle_get_data", "physics_particle_data"},
      {"physics_particle_draw", "physics_particles_draw"},
      {"physics_particle_draw_ext", "physics_particles_draw"},
      {"physics_particle_get_max_count", "physics_particle_max_count"},
      {"physics_particle_get_radius", "physics_particle_radius"},
      {"physics_particle_get_density", "physics_particle_density"},
      {"physics_particle_get_damping", "physics_particle_damping"},
      {"physics_particle_get_gravity_scale", "physics_particle_gravity_scale"},
  };
  for (const Rename& rename : kRenames) {
    if (std::string_view(rename.name) == name) return rename.reported;
  }
  return name;
}

void NoteNoParticleSystemOnce() {
  static bool noted = false;
  if (noted) return;
  noted = true;
  DebugConsole->Output("physics particles: this build's physics library has no particle system\n");
}

template <int32_t Index>
void F_PhysicsParticle(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  const ParticleBuiltin& builtin = kParticleBuiltins[Index];
  if (builtin.presetMinusOne) result = MakeRealValue(-1.0);
  char message[160];
  std::snprintf(message, sizeof(message), "%s() %s", ReportedName(builtin.name), kPhysicsNoWorld);
  if (RequirePhysicsWorld(message) == nullptr) return;
  if (builtin.listArgument && GetDsList(KVGI32(args, 0)) == nullptr) return;  // reported by the lookup
  if (builtin.bufferArgument >= 0 && GetBufferByIndex(KVGI32(args, builtin.bufferArgument)) == nullptr) {
    ReportPhysicsError("Illegal Buffer Index");
    return;
  }
  switch (builtin.answer) {
    case ANSWER_MINUS_ONE: NoteNoParticleSystemOnce(); break;
    case ANSWER_ZERO: result = MakeRealValue(0.0); break;
    case ANSWER_NOTHING: break;
  }
}

template <int32_t... Indices>
void RegisterAll(std::integer_sequence<int32_t, Indices...>) {
  (AddBuiltinFunction(kParticleBuiltins[Indices].name, F_PhysicsParticle<Indices>, kParticleBuiltins[Indices].argc,
                      0),
   ...);
}

}  // namespace

void RegisterPhysicsParticleFunctions() { RegisterAll(std::make_integer_sequence<int32_t, kParticleBuiltinCount>()); }
