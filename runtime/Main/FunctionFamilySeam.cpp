#include "runtime/Main/FunctionFamilySeam.h"

void RegisterActionFunctions() {}
void Register3DFunctions() {}
void RegisterParticleFunctions() {}
void RegisterPhysicsFunctions() {}
