// sc_particles(): makes every particle system and type the game's effects
// draw with, once per run, and the two thrust constants beside them. The
// systems and types are data: one table row each, applied in order, so the
// ids come out the same on every run.
#include <cmath>
#include <limits>

#include "game/lang/Game.h"

namespace game {
namespace {

constexpr double kNotSet = std::numeric_limits<double>::quiet_NaN();
constexpr double kThrustFriction = -0.0125;
constexpr double kThrustSpeed = 0.225;
constexpr double kWhite = 16777215;
constexpr double kFireOrange = 2531579;  // make_colour_rgb(251, 160, 38)

enum class Colour { kNone, kOne, kTwo, kThree };

struct TypeRow {
  Slot type;
  double shape;      // kNotSet: the type draws a sprite
  double sprite[4];  // sprite, animate, stretch, random frame
  double size[4];
  double scale[2];
  double orientation[5];  // [0] kNotSet: not set
  double direction[4];
  double speed[4];
  double gravity[2];  // [0] kNotSet: not set
  Colour colourKind;
  double colour[3];
  double alpha[3];  // [0] kNotSet: not set
  double additive;
  double life[2];
};

struct SystemRow {
  Slot system;
  double depth;  // kNotSet: keeps the depth a new system has
  bool depthBeforeTypes;
  int typeCount;  // the next rows of the type table
};

#define NOALPHA {kNotSet, 0, 0}
#define NONE5 {kNotSet, 0, 0, 0, 0}
#define SPRITE(s, a, st, r) kNotSet, {s, a, st, r}
#define SHAPE(n) n, {0, 0, 0, 0}

const TypeRow kTypes[] = {
    {v::pt_thrusteff, SHAPE(1), {0.01, 0.1, 0, 0}, {1, 1}, {0, 0, 0, 0, 0}, {0, 360, 0, 0}, {0, 0, kThrustFriction, 0},
     {0, 270}, Colour::kThree, {-1, -1, -1}, {1, 1, 1}, 0, {15, 60}},
    {v::pt_flareeff, SPRITE(24, 1, 1, 0), {1, 1, 0, 0}, {1, 1}, {0, 0, 0, 0, 0}, {0, 359, 0, 0}, {0.05, 0.1, 0, 0},
     {0, 270}, Colour::kThree, {-1, -1, -1}, {1, 1, 1}, 0, {25, 40}},
    {v::pt_effectcrash_fire, SPRITE(321, 1, 1, 0), {0.3, 0.5, 0.05, 0}, {0.25, 0.25}, {0, 360, 0, 0, 0},
     {0, 360, 0, 0}, {0, 1, -0.1, 0}, {-0.1, 270}, Colour::kThree, {kWhite, kWhite, kWhite}, {1, 1, 1}, 0, {15, 45}},
    {v::pt_effectcrash_trail, SHAPE(1), {0.01, 0.1, 0, 0}, {1, 1}, {0, 0, 0, 0, 0}, {0, 360, 0, 0}, {0, 0, 0, 0},
     {0, 270}, Colour::kThree, {-1, -1, -1}, {1, 1, 1}, 0, {15, 60}},
    {v::pt_explosionback1, SHAPE(1), {1, 2, -0.1, 0}, {0.2, 0.2}, {0, 0, 0, 0, 0}, {0, 360, 0, 0}, {1, 3, 0.1, 0},
     {0, 270}, Colour::kThree, {kWhite, kWhite, kWhite}, {1, 1, 1}, 0, {30, 30}},
    {v::pt_explosionback2, SHAPE(1), {1, 2, -0.1, 0}, {0.4, 0.4}, {0, 0, 0, 0, 0}, {0, 360, 0, 0}, {1, 3, 0.1, 0},
     {0, 270}, Colour::kThree, {kFireOrange, kFireOrange, kFireOrange}, {1, 1, 1}, 0, {30, 30}},
    {v::pt_crashjet_fire, SPRITE(321, 1, 1, 0), {1.5, 1.7, 0.05, 0}, {0.25, 0.25}, {0, 360, 0, 0, 0},
     {0, 360, 0, 0}, {0, 1, -0.1, 0}, {-0.1, 270}, Colour::kThree, {kWhite, kWhite, kWhite}, {1, 1, 1}, 0, {15, 45}},
    {v::ptexplos, SPRITE(324, 1, 1, 0), {1, 1, 0, 0}, {1, 1}, {0, 0, 0, 0, 0}, {0, 360, 0, 0}, {0, 0, 0, 0},
     {0, 270}, Colour::kThree, {kWhite, kWhite, kWhite}, {1, 1, 1}, 0, {35, 70}},
    {v::ptexplos2, SPRITE(325, 1, 1, 0), {1, 1, 0, 0}, {1, 1}, {0, 0, 0, 0, 0}, {0, 360, 0, 0}, {0, 0, 0, 0},
     {0, 270}, Colour::kThree, {kWhite, kWhite, kWhite}, {1, 1, 1}, 0, {30, 60}},
    {v::ptexplos3, SPRITE(326, 1, 1, 0), {1, 1, 0, 0}, {1, 1}, {0, 0, 0, 0, 0}, {0, 360, 0, 0}, {0, 0, 0, 0},
     {0, 270}, Colour::kThree, {kWhite, kWhite, kWhite}, {1, 1, 1}, 0, {30, 60}},
    {v::pt_watersplash, SPRITE(329, 1, 1, 0), {0.8, 1, 0, 0}, {1, 1}, {0, 0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0},
     {0, 270}, Colour::kThree, {-1, -1, -1}, {1, 1, 1}, 0, {15, 45}},
    {v::pt_watersplash_alt, SPRITE(329, 1, 1, 0), {0.8, 1, 0, 0}, {1, 1}, {0, 0, 0, 0, 0}, {0, 0, 0, 0},
     {0, 0, 0, 0}, {0, 270}, Colour::kThree, {-1, -1, -1}, {1, 1, 1}, 0, {15, 45}},
    {v::pt_watersplash_alt_big, SPRITE(329, 1, 1, 0), {0.8, 1, 0, 0}, {3, 3}, {0, 0, 0, 0, 0}, {0, 0, 0, 0},
     {0, 0, 0, 0}, {0, 270}, Colour::kThree, {-1, -1, -1}, {1, 1, 1}, 0, {15, 45}},
    {v::pt_player_burn_start, SPRITE(334, 1, 1, 0), {1, 1, 0, 0}, {1, 1}, {0, 0, 0, 0, 1}, {180, 180, 0, 0},
     {2, 5, 0, 0}, {kNotSet, 0}, Colour::kNone, {}, NOALPHA, 0, {40, 80}},
    {v::pt_boss_burn_start, SPRITE(337, 1, 1, 0), {1, 1, 0, 0}, {1, 1}, {0, 0, 0, 0, 1}, {0, 0, 0, 0},
     {2, 5, 0, 0}, {kNotSet, 0}, Colour::kNone, {}, NOALPHA, 0, {40, 80}},
    {v::pt_explosion_boss, SPRITE(210, 1, 1, 0), {1, 1, 0, 0}, {1, 1}, {0, 359, 0, 0, 1}, {0, 359, 0, 0},
     {0.7, 1, -0.02, 0}, {0, 270}, Colour::kNone, {}, NOALPHA, 0, {50, 80}},
    {v::pt_boss_fire, SPRITE(211, 1, 1, 0), {1, 0.2, 0, 0}, {1, 1}, {0, 0, 0, 0, 1}, {35, 80, 0, 0}, {1, 2, 0, 0},
     {0.01, 270}, Colour::kOne, {-1}, NOALPHA, 0, {10, 60}},
    {v::pt_armfire_hmg, SPRITE(114, 1, 1, 0), {1, 0.2, 0, 0}, {1, 1}, {0, 0, 0, 0, 1}, {35, 80, 0, 0}, {1, 2, 0, 0},
     {0.01, 270}, Colour::kOne, {-1}, NOALPHA, 0, {10, 60}},
    {v::pt_armfire_cannon, SPRITE(114, 1, 1, 0), {1, 0.2, 0, 0}, {1, 1}, {0, 0, 0, 0, 1}, {35, 80, 0, 0},
     {1, 2, 0, 0}, {0.01, 270}, Colour::kOne, {-1}, NOALPHA, 0, {10, 60}},
    {v::pt_armfire_track, SPRITE(114, 1, 1, 0), {1, 0.2, 0, 0}, {1, 1}, {0, 0, 0, 0, 1}, {35, 80, 0, 0},
     {1, 2, 0, 0}, {0.01, 270}, Colour::kOne, {-1}, NOALPHA, 0, {10, 60}},
    {v::pt_armfire_track_back, SPRITE(114, 1, 1, 0), {1, 0.2, 0, 0}, {1, 1}, {0, 0, 0, 0, 1}, {35, 80, 0, 0},
     {1, 2, 0, 0}, {0.01, 270}, Colour::kOne, {-1}, NOALPHA, 0, {10, 60}},
    {v::pt_gfpixelef, SPRITE(120, 0, 0, 0), {1, 3, 0, 0}, {1, 1}, {90, 90, 0, 0, 0}, {90, 90, 0, 0},
     {0.1, 0.5, 0, 0}, {0, 270}, Colour::kThree, {0, 0, 0}, {1, 1, 1}, 0, {270, 670}},
    {v::pt_crashjet_smoke, SPRITE(323, 1, 1, 0), {1.1, 1.3, 0.05, 0}, {0.25, 0.25}, {0, 360, 0, 0, 0},
     {0, 360, 0, 0}, {0, 1, -0.1, 0}, {-0.1, 270}, Colour::kThree, {kWhite, kWhite, kWhite}, {1, 1, 1}, 0, {15, 50}},
    {v::part_dust_particle, SHAPE(1), {0.01, 0.07, 0, 0.01}, {1, 1}, NONE5, {90, 90, 0, 0}, {0.08, 1.1, 0, 0},
     {kNotSet, 0}, Colour::kTwo, {12632256, 5780550}, {0.1, 0.1, 0}, 1, {60, 560}},
    {v::pt_sp_right, SHAPE(1), {0.03, 0.1, 0, 0.01}, {1.1, 0.5}, {0, 0, 0, 0, 1}, {210, 220, 0, 0},
     {5, 14, -0.1, 0.7}, {0.15, 90}, Colour::kOne, {0}, {1, 1, 0}, 0, {100, 190}},
    {v::pt_sp_left, SHAPE(1), {0.03, 0.1, 0, 0.01}, {1.1, 0.5}, {0, 0, 0, 0, 1}, {330, 330, 0, 0},
     {5, 14, -0.1, 0.7}, {0.15, 90}, Colour::kOne, {0}, {1, 1, 0}, 0, {100, 190}},
};

#undef NOALPHA
#undef NONE5
#undef SPRITE
#undef SHAPE

const SystemRow kSystems[] = {
    {v::ps_thrusteff, -65, false, 1},          {v::ps_flareeff, kNotSet, false, 1},
    {v::ps_effectcrash_fire, -76, false, 1},   {v::ps_effectcrash_trail, kNotSet, false, 1},
    {v::ps_explosionback1, kNotSet, false, 1}, {v::ps_explosionback2, kNotSet, false, 1},
    {v::ps_crashjet_fire, -76, false, 1},      {v::psexplos, -75, false, 3},
    {v::ps_watersplash, -65, false, 1},        {v::ps_watersplash_alt, -65, false, 1},
    {v::ps_watersplash_alt_big, -65, false, 1}, {v::ps_player_burn_start, -90, false, 1},
    {v::ps_boss_burn_start, -90, false, 1},    {v::ps_explosion_boss, -64, false, 1},
    {v::ps_boss_fire, -62, false, 1},          {v::ps_armfire_hmg, -3, false, 1},
    {v::ps_armfire_cannon, -3, false, 1},      {v::ps_armfire_track, -8, false, 1},
    {v::ps_armfire_track_back, 0, false, 1},   {v::ps_grpixelef, kNotSet, false, 1},
    {v::ps_crashjet_smoke, -76, false, 1},     {v::part_menudust, 60, true, 1},
    {v::part_dustburst, kNotSet, false, 2},
};

bool IsSet(double value) { return !std::isnan(value); }

void MakeType(const TypeRow& row) {
  const Value type = part_type_create();
  global[row.type] = type;
  if (IsSet(row.shape)) {
    part_type_shape(type, row.shape);
  } else {
    part_type_sprite(type, row.sprite[0], row.sprite[1], row.sprite[2], row.sprite[3]);
  }
  part_type_size(type, row.size[0], row.size[1], row.size[2], row.size[3]);
  part_type_scale(type, row.scale[0], row.scale[1]);
  if (IsSet(row.orientation[0])) {
    part_type_orientation(type, row.orientation[0], row.orientation[1], row.orientation[2], row.orientation[3],
                          row.orientation[4]);
  }
  part_type_direction(type, row.direction[0], row.direction[1], row.direction[2], row.direction[3]);
  part_type_speed(type, row.speed[0], row.speed[1], row.speed[2], row.speed[3]);
  if (IsSet(row.gravity[0])) part_type_gravity(type, row.gravity[0], row.gravity[1]);
  switch (row.colourKind) {
    case Colour::kOne: part_type_colour1(type, row.colour[0]); break;
    case Colour::kTwo: part_type_color2(type, row.colour[0], row.colour[1]); break;
    case Colour::kThree: part_type_color3(type, row.colour[0], row.colour[1], row.colour[2]); break;
    case Colour::kNone: break;
  }
  if (IsSet(row.alpha[0])) part_type_alpha3(type, row.alpha[0], row.alpha[1], row.alpha[2]);
  part_type_blend(type, row.additive);
  part_type_life(type, row.life[0], row.life[1]);
}

}  // namespace
}  // namespace game

GAME_SCRIPT(sc_particles) {
  global[v::thrust_fric] = kThrustFriction;
  line(2); global[v::thrust_spd] = kThrustSpeed;
  const TypeRow* type = kTypes;
  line(4); for (const SystemRow& row : kSystems) {
    const Value system = part_system_create();
    global[row.system] = system;
    if (row.depthBeforeTypes) part_system_depth(system, row.depth);
    for (int k = 0; k < row.typeCount; ++k) MakeType(*type++);
    if (IsSet(row.depth) && !row.depthBeforeTypes) part_system_depth(system, row.depth);
  }
  return 0;
}
