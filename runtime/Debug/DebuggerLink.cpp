#include "runtime/Debug/DebuggerLink.h"

bool DebuggerIsConnected() { return false; }

void DebuggerSetErrorText(const char*) {}

void DebuggerErrorHandOver() {}
