#include "runtime/Debug/DebugInfoSeam.h"

bool LookupCodeSourcePosition(const RunningCodeEntry&, CodeSourcePosition&) { return false; }
