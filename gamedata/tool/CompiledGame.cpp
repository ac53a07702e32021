#include "gamedata/tool/CompiledGame.h"

#include "game/CodeTable.h"
#include "game/GameVariables.h"

namespace datawriter {

namespace {

// Variable chunk scopes.
constexpr int32_t kInstanceScope = -1;
constexpr int32_t kGlobalScope = -5;

}  // namespace

void DescribeCompiledGame(GameDescription& game) {
  game.code.emplace();
  game.scripts.emplace();
  game.globalScripts.emplace();
  for (int32_t index = 0; index < kGameCodeCount; ++index) {
    const CodeTableEntry& entry = kGameCodeTable[index];
    CodeEntryDescription code;
    code.name = entry.functionName;
    game.code->push_back(std::move(code));
    if (entry.kind == CodeKind::Script) game.scripts->push_back(ScriptDescription{entry.owner, index});
    if (entry.kind == CodeKind::GlobalScript) game.globalScripts->push_back(index);
  }

  VariableTableDescription variables;
  variables.globalCount = GAME_VARIABLE_COUNT;
  variables.instanceCount = GAME_VARIABLE_COUNT;
  for (int32_t slot = 0; slot < GAME_VARIABLE_COUNT; ++slot) {
    variables.records.push_back({kGameVariableNames[slot], kGlobalScope, slot});
    variables.records.push_back({kGameVariableNames[slot], kInstanceScope, slot});
  }
  game.variables = std::move(variables);
  game.functions.emplace();
}

}  // namespace datawriter
