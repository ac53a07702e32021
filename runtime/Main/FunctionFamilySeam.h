// Registrations of the built-in families whose modules are still to come
// (game and rooms, actions, resources, interaction, 3D, particles,
// sound, physics, gamepads, vertex buffers, networking,
// shaders, store, push notifications, platform services, layers).
//
// Stand-in until those modules arrive: each registers nothing. A module that
// lands brings its own registration and takes its entry out of this file.
#pragma once

void RegisterGameFunctions();
void RegisterActionFunctions();
void RegisterResourceFunctions();
void RegisterInteractionFunctions();
void Register3DFunctions();
void RegisterParticleFunctions();
void RegisterSoundFunctions();
void RegisterPhysicsFunctions();
void RegisterGamepadFunctions();
void RegisterVertexFunctions();
void RegisterNetworkingFunctions();
void RegisterShaderFunctions();
void RegisterVertexFormatFunctions();
void RegisterStoreFunctions();
void RegisterPushNotificationFunctions();
void RegisterKivoFunctions();
void RegisterWindowsStoreFunctions();
void RegisterLayerFunctions();
