#include "game/GameLink.h"

#include <iterator>

#include "game/CodeTable.h"
#include "game/GameFunctions.h"
#include "game/GameVariables.h"

StackTraceFrame* StackTraceHead = nullptr;

const ScriptTableEntry GameScriptTable[] = {
#define CODE_SCRIPT(name) {"tsl_Script_" #name, nullptr, tsl_Script_##name},
#define CODE_OBJECT_EVENT(object, event, n, type, subtype) \
  {"tsl_Object_" #object "_" #event "_" #n, tsl_Object_##object##_##event##_##n},
#define CODE_ROOM_CREATION(room, n) {"tsl_RoomCC_" #room "_" #n "_Create", tsl_RoomCC_##room##_##n##_Create},
#define CODE_GLOBAL_SCRIPT(n) {"tsl_GlobalScript_" #n, tsl_GlobalScript_##n},
#include "game_tables/CodeTable.inc"
    // Keeps the array whole while the table is empty; past scriptCount, so
    // never read.
    {nullptr, nullptr},
};
static_assert(std::size(GameScriptTable) == size_t(kGameCodeCount) + 1,
              "the script table and the code table list the same entries");

VariableSlotEntry GameVariableLinks[] = {
#define GAME_VARIABLE(identifier, name) {name, SLOT_##identifier},
#include "game_tables/Variables.inc"
#define LINK_FUNCTION(identifier, name)
#define LINK_VARIABLE(identifier, name) {name, -1},
#include "game_tables/Links.inc"
    {nullptr, 0},
};

BuiltinFunctionLink GameFunctionLinks[] = {
#define LINK_FUNCTION(identifier, name) {name, -1},
#define LINK_VARIABLE(identifier, name)
#include "game_tables/Links.inc"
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
