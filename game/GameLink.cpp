#include "game/GameLink.h"

#include <iterator>

#include "game/CodeTable.h"
#include "game/GameFunctions.h"
#include "game/GameVariables.h"

StackTraceFrame* StackTraceHead = nullptr;

const ScriptTableEntry GameScriptTable[] = {
#define GAME_SCRIPT(name) {"tsl_Script_" #name, nullptr, tsl_Script_##name},
#define GAME_OBJECT_EVENT(object, event, n) \
  {"tsl_Object_" #object "_" #event "_" #n, tsl_Object_##object##_##event##_##n},
#define GAME_ROOM_CREATION(room, n) {"tsl_RoomCC_" #room "_" #n "_Create", tsl_RoomCC_##room##_##n##_Create},
#define GAME_GLOBAL_SCRIPT(n) {"tsl_GlobalScript_" #n, tsl_GlobalScript_##n},
#include "game/code_table.inc"
};
static_assert(std::size(GameScriptTable) == size_t(kGameCodeCount),
              "the script table and the code table list the same entries");

VariableSlotEntry GameVariableLinks[] = {
#define GAME_VARIABLE(name) {#name, SLOT_##name},
#include "game/variable_names.inc"
#define GAME_BUILTIN_FUNCTION(name)
#define GAME_BUILTIN_VARIABLE(name) {#name, -1},
#include "game/builtin_links.inc"
    {nullptr, 0},
};

BuiltinFunctionLink GameFunctionLinks[] = {
#define GAME_BUILTIN_FUNCTION(name) {#name, -1},
#define GAME_BUILTIN_VARIABLE(name)
#include "game/builtin_links.inc"
    {nullptr, -1},
};

void FillGameCodeLink(GameCodeLink* link) {
  link->embeddedImage = nullptr;
  link->embeddedImageSize = 0;
  link->globalVariableCount = GAME_VARIABLE_COUNT;
  link->instanceVariableCount = GAME_VARIABLE_COUNT;
  link->scriptCount = kGameCodeCount;
  link->variables = GameVariableLinks;
  link->functions = GameFunctionLinks;
  link->scriptTable = GameScriptTable;
  link->stackTraceHead = &StackTraceHead;
}
