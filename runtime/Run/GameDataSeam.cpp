#include "runtime/Run/GameDataSeam.h"

#include <utility>
#include <vector>

int32_t GameByteCodeVersion = 0;
bool GameObjectRuntimeOn = false;

namespace {
std::vector<std::pair<const CCode*, int>>& ScriptCodes() {
  static std::vector<std::pair<const CCode*, int>> codes;
  return codes;
}
}  // namespace

int FindScriptIndexOfCode(const CCode* code) {
  if (code == nullptr) return -1;
  for (const auto& [scriptCode, scriptIndex] : ScriptCodes()) {
    if (scriptCode == code) return scriptIndex;
  }
  return -1;
}

void SetScriptOfCodeForTesting(const CCode* code, int scriptIndex) {
  if (code == nullptr) {
    ScriptCodes().clear();
    return;
  }
  ScriptCodes().emplace_back(code, scriptIndex);
}
