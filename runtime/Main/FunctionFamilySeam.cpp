#include "runtime/Main/FunctionFamilySeam.h"

void RegisterGameFunctions() {}
void RegisterGraphicFunctions() {}
void RegisterActionFunctions() {}
void RegisterResourceFunctions() {}
void RegisterInteractionFunctions() {}
void Register3DFunctions() {}
void RegisterParticleFunctions() {}
void RegisterMiscFunctions() {}
void RegisterSoundFunctions() {}
void RegisterPhysicsFunctions() {}
void RegisterGamepadFunctions() {}
void RegisterVertexFunctions() {}
void RegisterNetworkingFunctions() {}
void RegisterShaderFunctions() {}
void RegisterVertexFormatFunctions() {}
void RegisterStoreFunctions() {}
void RegisterPushNotificationFunctions() {}
void RegisterKivoFunctions() {}
void RegisterWindowsStoreFunctions() {}
void RegisterLayerFunctions() {}
