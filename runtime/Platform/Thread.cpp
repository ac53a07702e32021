#include "runtime/Platform/Thread.h"

#include "host/win32/HostThread.h"

thread_local int MainThreadSlot = 0;

namespace {

HostThreadPriority HostPriorityOf(int priority) {
  switch (priority) {
    case THREAD_BELOW_NORMAL:
      return HostThreadPriority::BelowNormal;
    case THREAD_NORMAL:
      return HostThreadPriority::Normal;
    case THREAD_TIME_CRITICAL:
      return HostThreadPriority::TimeCritical;
    default:
      return HostThreadPriority::Default;
  }
}

int HostEntry(void* argument) { return ThreadEntry(static_cast<Thread*>(argument)); }

}  // namespace

Thread::Thread() = default;

Thread::~Thread() { HostThreadRelease(handle); }

bool Thread::Start(Function threadFunction, void* data, const char* /*name*/, int priority) {
  function = threadFunction;
  userData = data;
  running = true;
  // A Thread started again lets go of its previous system thread.
  HostThreadRelease(handle);
  handle = nullptr;

  int error = 0;
  bool applied = true;
  handle = HostThreadCreate(HostEntry, this, HostPriorityOf(priority), &error, &applied);
  if (handle == nullptr) {
    lastError = static_cast<uint32_t>(error);
    running = false;
    return false;
  }
  priorityApplied = applied;
  return true;
}

void Thread::Join() {
  if (handle != nullptr) HostThreadJoin(handle, nullptr);
}

void Thread::RequestStop() {
  MutexLock hold(termMutex);
  stopRequested = true;
}

void StopThread(Thread* thread) {
  if (thread == nullptr) return;
  thread->RequestStop();
  thread->Join();
  delete thread;
}

int ThreadEntry(Thread* thread) {
  MainThreadSlot = 0;
  int result = thread->function(thread);
  thread->running = false;
  return result;
}
