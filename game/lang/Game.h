// The vocabulary game code is written in. A code file includes this header
// and holds one definition:
//
//   GAME_EVENT(ob_player, Step, 2) { ... }       game/objects/ob_player/Step_2.cpp
//   GAME_SCRIPT(sc_add_score) { ... }            game/scripts/sc_add_score.cpp
//   GAME_ROOM_CREATION(rm_intro, 0) { ... }      game/rooms/rm_intro_0.cpp
//   GAME_GLOBAL_SCRIPT(0) { ... }                game/global/GlobalScript_0.cpp
//
// Inside, `self` and `other` are the instances the code runs for, a script's
// arguments are `argument[i]` (and `argument.count()`), `line(n)` marks the
// script line the code stands for, and `with (target) { ... }` runs its
// block for each instance the target selects. See game/README.md.
#pragma once

#include "game/lang/Calls.h"
#include "game/lang/Constants.h"
#include "game/lang/Frame.h"
#include "game/lang/Instance.h"
#include "game/lang/Names.h"
#include "game/lang/Value.h"
#include "game/lang/With.h"

// The body of a compiled function: game::code::<body>, run by the exported
// function inside its frame.
#define GAME_CODE_PARAMETERS [[maybe_unused]] ::game::Instance &self, [[maybe_unused]] ::game::Instance &other

#define GAME_CODE_FUNCTION(function, body)                                           \
  namespace game::code {                                                             \
  static void body(GAME_CODE_PARAMETERS);                                            \
  }                                                                                  \
  void function(CInstance* self, CInstance* other) {                                 \
    ::game::Frame frame(#function, self, other);                                     \
    ::game::code::body(frame.self, frame.other);                                     \
  }                                                                                  \
  void ::game::code::body(GAME_CODE_PARAMETERS)

#define GAME_EVENT(object, event, n) \
  GAME_CODE_FUNCTION(tsl_Object_##object##_##event##_##n, event_##object##_##event##_##n)
#define GAME_ROOM_CREATION(room, n) GAME_CODE_FUNCTION(tsl_RoomCC_##room##_##n##_Create, room_##room##_##n)
#define GAME_GLOBAL_SCRIPT(n) GAME_CODE_FUNCTION(tsl_GlobalScript_##n, global_script_##n)

// A script answers with `return value;` (`return 0;` when it gives nothing,
// as the script language's scripts give the real 0).
#define GAME_SCRIPT(name)                                                                        \
  namespace game::code {                                                                         \
  static ::game::Value script_##name(GAME_CODE_PARAMETERS, const ::game::Arguments& argument);  \
  }                                                                                              \
  ScriptValue& tsl_Script_##name(CInstance* self, CInstance* other, ScriptValue& result,        \
                                 int32_t argc, ScriptValue** args) {                            \
    ::game::Frame frame("tsl_Script_" #name, self, other);                                      \
    ::game::Value answer =                                                                      \
        ::game::code::script_##name(frame.self, frame.other, ::game::Arguments(argc, args));        \
    FreeValue(result);                                                                           \
    result = answer.Release();                                                                   \
    return result;                                                                               \
  }                                                                                              \
  ::game::Value(::game::code::script_##name)(GAME_CODE_PARAMETERS,                               \
                                             [[maybe_unused]] const ::game::Arguments& argument)
