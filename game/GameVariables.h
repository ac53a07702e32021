// Constants by which compiled code names the game's variables and the
// built-ins it links to, generated from the name lists so that no slot or
// link position is ever written as a number.
#pragma once

#include <cstdint>

// Slot of each game variable (global and instance slots share it).
enum GameVariableSlot : int32_t {
#define GAME_VARIABLE(name) SLOT_##name,
#include "game/variable_names.inc"
  GAME_VARIABLE_COUNT
};

// Position of each built-in function link in the function link list.
enum GameFunctionLink : int32_t {
#define GAME_BUILTIN_FUNCTION(name) FN_##name,
#define GAME_BUILTIN_VARIABLE(name)
#include "game/builtin_links.inc"
  GAME_FUNCTION_LINK_COUNT
};

// Position of each built-in variable link in the variable link list; they
// follow the game's own variables there.
enum GameBuiltinVariableLink : int32_t {
  BV_BEFORE_FIRST = GAME_VARIABLE_COUNT - 1,
#define GAME_BUILTIN_FUNCTION(name)
#define GAME_BUILTIN_VARIABLE(name) BV_##name,
#include "game/builtin_links.inc"
  GAME_VARIABLE_LINK_END
};

// The names of the lists, in the same order (for the data-file writer).
inline constexpr const char* kGameVariableNames[] = {
#define GAME_VARIABLE(name) #name,
#include "game/variable_names.inc"
};
