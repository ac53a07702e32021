// The names game code uses, made from the generated lists: v::<variable>,
// the objects (ob_player), the scripts (sc_add_score(...)) and the built-in
// functions of the link list (string(...), point_distance(...)).
#pragma once

#include "game/GameFunctions.h"
#include "game/GameVariables.h"
#include "game/lang/Calls.h"
#include "game/lang/Instance.h"

namespace game {

namespace v {
#define GAME_VARIABLE(identifier, name) inline constexpr Slot identifier{SLOT_##identifier};
#include "game_tables/Variables.inc"
#define LINK_FUNCTION(identifier, name)
#define LINK_VARIABLE(identifier, name) inline constexpr BuiltinVar identifier{BV_##identifier};
#include "game_tables/Links.inc"
}  // namespace v

#define GAME_OBJECT(name, number, parent, sprite, mask, depth, persistent, visible, solid) \
  inline constexpr Object name{number};
#include "game_tables/Objects.inc"

#define GAME_SCRIPT_CALL(name)                                     \
  template <typename... Arguments>                                 \
  inline Value name(const Arguments&... arguments) {               \
    return CallScript(tsl_Script_##name, arguments...);            \
  }
#include "game_tables/Scripts.inc"

#define LINK_WRAPPER(identifier)                                   \
  template <typename... Arguments>                                 \
  inline Value identifier(const Arguments&... arguments) {         \
    return CallLinked(FN_##identifier, arguments...);              \
  }
#include "game_tables/Wrappers.inc"

}  // namespace game
