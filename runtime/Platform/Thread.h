// A thread of the runtime: the collector, the debugger link and the audio
// workers each run one. The owner starts it with a function that polls
// `stopRequested`, and stops it with the TermMutex protocol (StopThread).
#pragma once

#include <atomic>
#include <cstdint>

#include "runtime/Platform/Mutex.h"

struct HostThread;

// 1 on the main thread (set by the start-up), 0 on every other thread.
extern thread_local int MainThreadSlot;

enum ThreadPriority : int {
  THREAD_BELOW_NORMAL = 0,
  THREAD_NORMAL = 1,
  THREAD_TIME_CRITICAL = 2,
  // Any other value keeps the priority the thread inherits.
};

class Thread {
 public:
  using Function = int (*)(Thread* thread);

  Thread();
  // Lets go of the system thread; a thread that was not joined runs on
  // detached, so owners stop and join first (StopThread).
  ~Thread();
  Thread(const Thread&) = delete;
  Thread& operator=(const Thread&) = delete;

  // Runs function(this) on a new thread. The name is accepted for the
  // owner's benefit and not used. Priority: see ThreadPriority. Returns
  // before the thread necessarily runs. False when no thread could be made:
  // lastError holds the system's code and `running` is cleared then. A
  // priority the system refuses does not fail the start; see
  // `priorityApplied`.
  bool Start(Function function, void* data, const char* name, int priority);
  // Waits without time-out until the thread has ended; at once when it was
  // never started.
  void Join();
  // Sets the stop-requested flag under the TermMutex.
  void RequestStop();

  HostThread* handle = nullptr;
  uint32_t lastError = 0;
  // Written under termMutex by the owner, polled by the thread without it.
  std::atomic<bool> stopRequested{false};
  // Set by Start, cleared by the thread when its function returns; read by
  // the owner without a lock.
  std::atomic<bool> running{false};
  uint8_t reserved = 0;  // spare flag byte, cleared at construction
  void* userData = nullptr;
  Function function = nullptr;
  Mutex termMutex{"TermMutex"};
  // False when the last Start asked for a priority the system refused.
  bool priorityApplied = true;
};

// What an owner does to end its thread: request the stop, join, free.
// Null is ignored.
void StopThread(Thread* thread);

// The entry of every runtime thread: clears MainThreadSlot, runs the
// thread's function, clears `running` and answers the function's result.
int ThreadEntry(Thread* thread);
