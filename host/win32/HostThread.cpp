#include "host/win32/HostThread.h"

#include <pthread.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <mutex>

namespace {

constexpr int kNiceBelowNormal = 2;
constexpr int kNiceTimeCritical = -10;
constexpr int kNiceLowest = 19;
constexpr int kNiceHighest = -20;

}  // namespace

// Shared by the creating side and the thread itself; whichever lets go last
// frees it, so a detached thread never touches freed memory.
struct HostThread {
  pthread_t handle{};
  HostThreadFunction function = nullptr;
  void* argument = nullptr;

  // Start gate: the new thread publishes its kernel id and waits until the
  // creator has set its priority, so the priority holds from the first
  // instruction of the function and the id cannot belong to another thread.
  std::mutex gate;
  std::condition_variable gateChanged;
  pid_t kernelId = 0;
  bool released = false;

  std::atomic<int> references{2};
  int exitCode = 0;  // written by the thread before it ends, read after join
  bool joined = false;
};

namespace {

void DropReference(HostThread* thread) {
  if (thread->references.fetch_sub(1, std::memory_order_acq_rel) == 1) delete thread;
}

void* ThreadTrampoline(void* raw) {
  HostThread* thread = static_cast<HostThread*>(raw);
  {
    std::unique_lock<std::mutex> hold(thread->gate);
    thread->kernelId = gettid();
    thread->gateChanged.notify_all();
    thread->gateChanged.wait(hold, [thread] { return thread->released; });
  }
  thread->exitCode = thread->function(thread->argument);
  DropReference(thread);
  return nullptr;
}

int ProcessNice() {
  errno = 0;
  int nice = getpriority(PRIO_PROCESS, static_cast<id_t>(getpid()));
  return errno == 0 ? nice : 0;
}

bool ApplyPriority(pid_t kernelId, HostThreadPriority priority) {
  int base = ProcessNice();
  int nice = base;
  switch (priority) {
    case HostThreadPriority::Default:
      return true;
    case HostThreadPriority::BelowNormal:
      nice = std::min(base + kNiceBelowNormal, kNiceLowest);
      break;
    case HostThreadPriority::Normal:
      break;
    case HostThreadPriority::TimeCritical:
      nice = std::max(base + kNiceTimeCritical, kNiceHighest);
      break;
  }
  return setpriority(PRIO_PROCESS, static_cast<id_t>(kernelId), nice) == 0;
}

void WaitForKernelId(HostThread* thread) {
  std::unique_lock<std::mutex> hold(thread->gate);
  thread->gateChanged.wait(hold, [thread] { return thread->kernelId != 0; });
}

void OpenGate(HostThread* thread) {
  {
    std::lock_guard<std::mutex> hold(thread->gate);
    thread->released = true;
  }
  thread->gateChanged.notify_all();
}

}  // namespace

HostThread* HostThreadCreate(HostThreadFunction function, void* argument,
                             HostThreadPriority priority, int* error, bool* priorityApplied) {
  HostThread* thread = new HostThread;
  thread->function = function;
  thread->argument = argument;
  int result = pthread_create(&thread->handle, nullptr, ThreadTrampoline, thread);
  if (result != 0) {
    delete thread;
    if (error != nullptr) *error = result;
    if (priorityApplied != nullptr) *priorityApplied = false;
    return nullptr;
  }
  WaitForKernelId(thread);
  bool applied = ApplyPriority(thread->kernelId, priority);
  OpenGate(thread);
  if (error != nullptr) *error = 0;
  if (priorityApplied != nullptr) *priorityApplied = applied;
  return thread;
}

bool HostThreadJoin(HostThread* thread, int* exitCode) {
  if (!thread->joined) {
    if (pthread_equal(thread->handle, pthread_self())) return false;
    if (pthread_join(thread->handle, nullptr) != 0) return false;
    thread->joined = true;
  }
  if (exitCode != nullptr) *exitCode = thread->exitCode;
  return true;
}

void HostThreadRelease(HostThread* thread) {
  if (thread == nullptr) return;
  if (!thread->joined) pthread_detach(thread->handle);
  DropReference(thread);
}

int HostCurrentThreadNice() {
  errno = 0;
  int nice = getpriority(PRIO_PROCESS, static_cast<id_t>(gettid()));
  return errno == 0 ? nice : 0;
}
