// Declarations of every compiled function of the game, one per code entry
// of game/code_table.inc.
#pragma once

#include "runtime/Run/GameCodeLink.h"

#define GAME_SCRIPT(name)                                                                 \
  ScriptValue& tsl_Script_##name(CInstance* self, CInstance* other, ScriptValue& result, \
                                 int32_t argc, ScriptValue** args);
#define GAME_OBJECT_EVENT(object, event, n) \
  void tsl_Object_##object##_##event##_##n(CInstance* self, CInstance* other);
#define GAME_ROOM_CREATION(room, n) void tsl_RoomCC_##room##_##n##_Create(CInstance* self, CInstance* other);
#define GAME_GLOBAL_SCRIPT(n) void tsl_GlobalScript_##n(CInstance* self, CInstance* other);
#include "game/code_table.inc"
