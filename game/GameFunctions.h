// Declarations of every compiled function of the game, one per entry of the
// generated code table.
#pragma once

#include "runtime/Run/GameCodeLink.h"

#define CODE_SCRIPT(name)                                                                 \
  ScriptValue& tsl_Script_##name(CInstance* self, CInstance* other, ScriptValue& result, \
                                 int32_t argc, ScriptValue** args);
#define CODE_OBJECT_EVENT(object, event, n, type, subtype) \
  void tsl_Object_##object##_##event##_##n(CInstance* self, CInstance* other);
#define CODE_ROOM_CREATION(room, n) void tsl_RoomCC_##room##_##n##_Create(CInstance* self, CInstance* other);
#define CODE_GLOBAL_SCRIPT(n) void tsl_GlobalScript_##n(CInstance* self, CInstance* other);
#include "game_tables/CodeTable.inc"
