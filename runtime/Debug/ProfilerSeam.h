// The profiler's timed sections, as code runners mark them.
//
// Stand-in until the profiler arrives with the debugger link: profiling is
// never on, so runners skip their marks and the marks do nothing.
#pragma once

#include <cstdint>

// Section kinds.
enum : int32_t {
  PROFILE_BUILTIN_CALL = 0,  // id: the built-in's index
  PROFILE_SCRIPT_CODE = 1,   // id: the code index
  PROFILE_COLLISION = 6,     // id 1: instance test, 2: bounding box
};

// True while the profiler samples.
bool ProfilerActive();
// Opens a timed section on the profiler's stack; nothing while profiling is off.
void Profiler_Push(int32_t kind, int32_t id);
// Closes the innermost section.
void Profiler_Pop();
