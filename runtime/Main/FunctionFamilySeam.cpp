#include "runtime/Main/FunctionFamilySeam.h"

void RegisterActionFunctions() {}
void RegisterResourceFunctions() {}
void Register3DFunctions() {}
void RegisterParticleFunctions() {}
void RegisterPhysicsFunctions() {}
