// Threads of the host: create, set the scheduling priority, join.
#pragma once

struct HostThread;

using HostThreadFunction = int (*)(void* argument);

// The priority levels the runtime asks for. Linux threads under the normal
// scheduler differ only by their nice value, so the levels map onto nice
// values relative to the process: below normal +2, normal the process's own
// value, time-critical -10. Default leaves the value the thread inherited.
enum class HostThreadPriority { Default, BelowNormal, Normal, TimeCritical };

// Starts function(argument) on a new thread with the default stack size.
// The priority is applied before the function runs; *priorityApplied tells
// whether the system accepted it. A refusal (raising priority needs a
// privilege) leaves the inherited priority and does not stop the thread.
// Answers null when no thread could be made, with *error = the system's code.
HostThread* HostThreadCreate(HostThreadFunction function, void* argument,
                             HostThreadPriority priority, int* error, bool* priorityApplied);

// Waits without time-out until the thread has ended and stores the
// function's result in *exitCode. Joining again answers the same result at
// once. False when the calling thread is the thread itself.
bool HostThreadJoin(HostThread* thread, int* exitCode);

// Lets go of the handle. A thread that was not joined runs on, detached, and
// cleans up after itself. Null is ignored.
void HostThreadRelease(HostThread* thread);

// The nice value of the calling thread (lower runs first).
int HostCurrentThreadNice();
