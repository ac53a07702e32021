#include "runtime/Main/FunctionFamilySeam.h"

void RegisterActionFunctions() {}
void RegisterResourceFunctions() {}
void RegisterParticleFunctions() {}
void RegisterPhysicsFunctions() {}
