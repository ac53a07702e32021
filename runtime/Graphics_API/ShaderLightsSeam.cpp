// SEAM: the light table (ambient colour and the eight lights of the 3D
// light built-ins) is not built yet; until it is, the shaders see no
// ambient light and every light off.
#include <cstring>

#include "runtime/Graphics_API/Shader.h"

void Shader_GetLights(ShaderLights* out) { std::memset(out, 0, sizeof(*out)); }
