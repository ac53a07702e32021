// Constants by which compiled code names the game's variables and the
// built-ins it links to, made from the generated name lists
// (game/tools/game_tables.py), so that no slot or link position is ever
// written as a number.
#pragma once

#include <cstdint>

// Slot of each game variable (global and instance slots share it).
enum GameVariableSlot : int32_t {
#define GAME_VARIABLE(identifier, name) SLOT_##identifier,
#include "game_tables/Variables.inc"
  GAME_VARIABLE_COUNT
};

// Position of each built-in function link in the function link list.
enum GameFunctionLink : int32_t {
#define LINK_FUNCTION(identifier, name) FN_##identifier,
#define LINK_VARIABLE(identifier, name)
#include "game_tables/Links.inc"
  GAME_FUNCTION_LINK_COUNT
};

// Position of each built-in variable link in the variable link list; they
// follow the game's own variables there.
enum GameBuiltinVariableLink : int32_t {
  BV_BEFORE_FIRST = GAME_VARIABLE_COUNT - 1,
#define LINK_FUNCTION(identifier, name)
#define LINK_VARIABLE(identifier, name) BV_##identifier,
#include "game_tables/Links.inc"
  GAME_VARIABLE_LINK_END
};
inline constexpr int32_t GAME_BUILTIN_VARIABLE_LINK_COUNT = int32_t(GAME_VARIABLE_LINK_END) - int32_t(GAME_VARIABLE_COUNT);

// The names of the lists, in the same order, each ending with a null.
inline constexpr const char* kGameVariableNames[] = {
#define GAME_VARIABLE(identifier, name) name,
#include "game_tables/Variables.inc"
    nullptr,
};
inline constexpr const char* kGameFunctionLinkNames[] = {
#define LINK_FUNCTION(identifier, name) name,
#define LINK_VARIABLE(identifier, name)
#include "game_tables/Links.inc"
    nullptr,
};
inline constexpr const char* kGameVariableLinkNames[] = {
#define LINK_FUNCTION(identifier, name)
#define LINK_VARIABLE(identifier, name) name,
#include "game_tables/Links.inc"
    nullptr,
};
