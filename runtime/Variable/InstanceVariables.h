// The per-instance family of built-in variables (x, speed, sprite_index,
// alarm[i], path_position, layer ...): getters and setters over the fields of
// the instance they are given.
#pragma once

#include <cstdint>

// Registers the family in its fixed order, indices 0 to 86 (the physics
// variables, 55 to 82, among them). InitBuiltinVariables calls it before the
// global family.
void RegisterInstanceBuiltinVariables();

// Number of variables the family registers.
constexpr int32_t INSTANCE_BUILTIN_VARIABLE_COUNT = 87;
