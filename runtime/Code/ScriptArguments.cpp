#include "runtime/Code/ScriptArguments.h"

int32_t CurrentArgumentCount = 0;
ScriptValue* CurrentArguments = nullptr;
