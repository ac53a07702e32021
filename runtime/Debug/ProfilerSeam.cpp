#include "runtime/Debug/ProfilerSeam.h"

bool ProfilerActive() { return false; }
void Profiler_Push(int32_t, int32_t) {}
void Profiler_Pop() {}
