#include "runtime/Run/GameDataHooks.h"

void UnscrambleScriptText(std::string&) {}
void SetCurrentDrawColour(uint32_t) {}
