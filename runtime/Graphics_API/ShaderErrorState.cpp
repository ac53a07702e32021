#include "runtime/Graphics_API/ShaderErrorState.h"

ShaderErrorRecord ShaderErrorState = {nullptr, false};
