#include "runtime/Run/GameDataHooks.h"

void InstallDefaultPhysicsErrorCallback() {}
void UnscrambleScriptText(std::string&) {}
void SetCurrentDrawColour(uint32_t) {}
