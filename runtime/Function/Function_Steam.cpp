#include "runtime/Function/Function_Steam.h"
void RegisterSteamFunctions() {}
