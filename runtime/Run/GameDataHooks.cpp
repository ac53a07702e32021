#include "runtime/Run/GameDataHooks.h"

void InitScriptRuntime() {}
void InitScriptPrototypes() {}
void ReadVirtualKeyIniSection(IniFile*) {}
void InstallDefaultPhysicsErrorCallback() {}
void UnscrambleScriptText(std::string&) {}
void Window_SetColour(uint32_t) {}
void SetCurrentDrawColour(uint32_t) {}
