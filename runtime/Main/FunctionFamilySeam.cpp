#include "runtime/Main/FunctionFamilySeam.h"

void RegisterActionFunctions() {}
void RegisterPhysicsFunctions() {}
