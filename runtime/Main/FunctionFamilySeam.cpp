#include "runtime/Main/FunctionFamilySeam.h"

void RegisterGameFunctions() {}
void RegisterActionFunctions() {}
void RegisterResourceFunctions() {}
void RegisterInteractionFunctions() {}
void Register3DFunctions() {}
void RegisterParticleFunctions() {}
void RegisterSoundFunctions() {}
void RegisterPhysicsFunctions() {}
void RegisterGamepadFunctions() {}
void RegisterNetworkingFunctions() {}
void RegisterStoreFunctions() {}
void RegisterPushNotificationFunctions() {}
void RegisterKivoFunctions() {}
void RegisterWindowsStoreFunctions() {}
void RegisterLayerFunctions() {}
