#include "runtime/Main/FunctionFamilySeam.h"

void RegisterGameFunctions() {}
void RegisterActionFunctions() {}
void Register3DFunctions() {}
void RegisterPhysicsFunctions() {}
void RegisterNetworkingFunctions() {}
