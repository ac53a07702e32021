// Registrations of the built-in families whose modules are still to come
// (interaction, gamepads, vertex buffers,
// shaders).
//
// Stand-in until those modules arrive: each registers nothing. A module that
// lands brings its own registration and takes its entry out of this file.
#pragma once

void RegisterVertexFunctions();
void RegisterShaderFunctions();
void RegisterVertexFormatFunctions();
void RegisterStoreClientFunctions();
