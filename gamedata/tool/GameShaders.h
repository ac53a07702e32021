// The game's shaders from the shader catalogue (gamedata/shaders.tsv) and
// their GLSL (gamedata/shaders/): the build writes the declarations of the
// uniforms and samplers the catalogue lists in front of each program and
// the same names into its reflection tables, so the two always agree.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "gamedata/tool/ShaderChunkWriter.h"

namespace datawriter {

// The shader type word written for the game's shaders: matrices are stored
// as given (row-major, as the programs declare them).
constexpr uint32_t kGameShaderType = 2;

// The records of every shader by number. False, with "<file>:<line>:
// reason" in `error`, for a gap in the numbers, an unknown uniform type or
// a missing program file.
bool BuildGameShaders(const std::string& gamedata, std::vector<std::optional<ShaderDescription>>* shaders,
                      std::string* error);

}  // namespace datawriter
