#include "runtime/Main/FunctionFamilySeam.h"

void RegisterActionFunctions() {}
void RegisterParticleFunctions() {}
void RegisterPhysicsFunctions() {}
