// The shader whose compilation failed, set by the shader compiler before it
// reports the failure as an error of event type EVENT_SHADER_COMPILATION.
#pragma once

struct ShaderErrorRecord {
  const char* shaderName;  // null when no shader failed
  bool fragmentShader;     // set when the fragment shader failed, clear for the vertex shader
};

extern ShaderErrorRecord ShaderErrorState;
