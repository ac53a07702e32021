#include <atomic>
#include <condition_variable>
#include <mutex>

#include "runtime/Platform/MemoryManager.h"
#include "runtime/Platform/Thread.h"
#include "runtime/ScriptObjects/GC.h"
#include "runtime/ScriptObjects/GCHandover.h"
#include "runtime/ScriptObjects/KVObject.h"

namespace {

constexpr const char* kSourceFile = "Files/Object/GCThread";

struct Handover {
  std::mutex lock;
  std::condition_variable batchPosted;  // the thread waits here for work or a stop
  std::condition_variable batchDone;    // the main thread waits here for the thread
  std::atomic<int32_t> postedCount{0};
  std::atomic<int32_t> doneCount{0};

  // Written by the main thread only while no batch is outstanding.
  KVObjectBase** batch = nullptr;
  int32_t batchCount = 0;
  int32_t batchCapacity = 0;

  // Written by the thread while it empties a batch, read by the main thread
  // after the batch is done.
  KVObjectBase* emptiedHead = nullptr;
  KVObjectBase* emptiedTail = nullptr;
  ScriptValue* valuesHead = nullptr;
  ScriptValue* valuesTail = nullptr;
};
Handover State;

Thread* CollectorThread = nullptr;

bool BatchOutstanding() {
  return State.doneCount.load(std::memory_order_acquire) < State.postedCount.load(std::memory_order_acquire);
}

// Releases the members of every batch object and chains the emptied objects
// and value records. Runs on the thread (or on the main thread without one).
void EmptyBatch() {
  for (int32_t i = 0; i < State.batchCount; ++i) {
    KVObjectBase* object = State.batch[i];
    FreeObjectContents(object, false, &State.valuesHead, &State.valuesTail);
    object->scopeLink = nullptr;
    object->poolNext = State.emptiedHead;
    if (State.emptiedHead == nullptr) State.emptiedTail = object;
    State.emptiedHead = object;
  }
}

void MarkBatchDone() {
  {
    std::lock_guard<std::mutex> guard(State.lock);
    State.doneCount.fetch_add(1, std::memory_order_release);
  }
  State.batchDone.notify_all();
}

}  // namespace

void GCHandover_AddToBatch(KVObjectBase* object) {
  if (State.batchCount == State.batchCapacity) {
    State.batchCapacity = State.batchCapacity == 0 ? 1 : State.batchCapacity * 2;
    State.batch = static_cast<KVObjectBase**>(MemoryManager::Realloc(
        State.batch, uint32_t(State.batchCapacity) * sizeof(KVObjectBase*), kSourceFile, __LINE__));
  }
  State.batch[State.batchCount++] = object;
}

void GCHandover_PostBatch() {
  if (State.batchCount == 0) return;
  {
    std::lock_guard<std::mutex> guard(State.lock);
    State.postedCount.fetch_add(1, std::memory_order_release);
  }
  State.batchPosted.notify_one();
}

void GCHandover_WaitForBatch() {
  if (!BatchOutstanding()) return;
  if (!GCHandover_ThreadRunning()) {
    // The thread is gone (stopped, or never started): empty the batch here.
    EmptyBatch();
    State.doneCount.store(State.postedCount.load());
    return;
  }
  std::unique_lock<std::mutex> guard(State.lock);
  State.batchDone.wait(guard, [] { return !BatchOutstanding(); });
}

void GCHandover_ReturnFreed() {
  ReturnPooledObjectChain(State.emptiedHead, State.emptiedTail);
  ReturnPooledValueChain(State.valuesHead, State.valuesTail);
  State.emptiedHead = State.emptiedTail = nullptr;
  State.valuesHead = State.valuesTail = nullptr;
  State.batchCount = 0;
}

bool GCHandover_ThreadRunning() { return CollectorThread != nullptr && CollectorThread->running.load(); }
int32_t GCHandover_PostedCount() { return State.postedCount.load(); }
int32_t GCHandover_DoneCount() { return State.doneCount.load(); }

int GC_ThreadMain(Thread* thread) {
  for (;;) {
    {
      std::unique_lock<std::mutex> guard(State.lock);
      State.batchPosted.wait(guard, [thread] { return BatchOutstanding() || thread->stopRequested.load(); });
      // A posted batch is emptied even when a stop was asked for, so that
      // the main thread never waits for a batch nobody will empty.
      if (!BatchOutstanding()) return 0;
    }
    EmptyBatch();
    MarkBatchDone();
  }
}

void StartGCThread() {
  if (CollectorThread != nullptr) return;
  CollectorThread = new Thread();
  if (!CollectorThread->Start(GC_ThreadMain, nullptr, "GC Thread", THREAD_NORMAL)) {
    delete CollectorThread;
    CollectorThread = nullptr;
  }
}

void StopGCThread() {
  if (CollectorThread == nullptr) return;
  CollectorThread->RequestStop();
  {
    // Taking the lock orders the stop flag before the wake-up, so the
    // thread cannot miss it between its test and its wait.
    std::lock_guard<std::mutex> guard(State.lock);
  }
  State.batchPosted.notify_all();
  CollectorThread->Join();
  delete CollectorThread;
  CollectorThread = nullptr;
}
