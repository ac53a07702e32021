// Locks and threads: recursion and exclusion of Mutex, the start / stop /
// join protocol of Thread, the main-thread slot and priorities.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <new>
#include <thread>
#include <vector>

#include "host/win32/HostThread.h"
#include "runtime/Platform/Mutex.h"
#include "runtime/Platform/Thread.h"

namespace {

TEST(MutexTest, OwnerMayLockAgainAndOthersWaitUntilFullyUnlocked) {
  Mutex mutex("TestMutex");
  EXPECT_TRUE(mutex.Lock());
  EXPECT_TRUE(mutex.Lock());
  EXPECT_EQ(mutex.Unlock(), 0);

  // Still held once: another thread must not get in yet.
  std::atomic<bool> otherEntered{false};
  std::thread other([&] {
    mutex.Lock();
    otherEntered = true;
    mutex.Unlock();
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_FALSE(otherEntered);
  EXPECT_EQ(mutex.Unlock(), 0);
  other.join();
  EXPECT_TRUE(otherEntered);
}

TEST(MutexTest, SerialisesUpdatesFromManyThreads) {
  Mutex mutex("CounterMutex");
  constexpr int kThreads = 8;
  constexpr int kRounds = 20000;
  long counter = 0;
  std::vector<std::thread> workers;
  for (int t = 0; t < kThreads; ++t) {
    workers.emplace_back([&] {
      for (int i = 0; i < kRounds; ++i) {
        MutexLock hold(mutex);
        long seen = counter;
        counter = seen + 1;
      }
    });
  }
  for (std::thread& worker : workers) worker.join();
  EXPECT_EQ(counter, static_cast<long>(kThreads) * kRounds);
}

TEST(MutexTest, InitWorksOnRawStorage) {
  alignas(Mutex) unsigned char storage[sizeof(Mutex)] = {};
  Mutex* mutex = reinterpret_cast<Mutex*>(storage);
  mutex->Init("LazyMutex");
  EXPECT_TRUE(mutex->Lock());
  EXPECT_TRUE(mutex->Lock());
  EXPECT_EQ(mutex->Unlock(), 0);
  EXPECT_EQ(mutex->Unlock(), 0);
  mutex->~Mutex();
}

// A worker in the shape the runtime's owners use: poll the stop flag.
struct PollingWork {
  std::atomic<int> rounds{0};
  Thread* seenThread = nullptr;
  int seenMainSlot = -1;
};

int PollUntilStopped(Thread* thread) {
  auto* work = static_cast<PollingWork*>(thread->userData);
  work->seenThread = thread;
  work->seenMainSlot = MainThreadSlot;
  while (!thread->stopRequested) {
    work->rounds.fetch_add(1);
    std::this_thread::yield();
  }
  return 42;
}

TEST(ThreadTest, StartRunsUntilStopRequestedThenJoins) {
  MainThreadSlot = 1;
  PollingWork work;
  Thread* thread = new Thread;
  EXPECT_FALSE(thread->running);
  EXPECT_FALSE(thread->stopRequested);

  ASSERT_TRUE(thread->Start(PollUntilStopped, &work, "Test Thread", THREAD_NORMAL));
  EXPECT_TRUE(thread->running);
  while (work.rounds < 10) std::this_thread::yield();
  EXPECT_TRUE(thread->running);

  thread->RequestStop();
  thread->Join();
  EXPECT_FALSE(thread->running);
  EXPECT_EQ(work.seenThread, thread);
  EXPECT_EQ(work.seenMainSlot, 0);
  EXPECT_EQ(MainThreadSlot, 1);

  int exitCode = 0;
  ASSERT_TRUE(HostThreadJoin(thread->handle, &exitCode));
  EXPECT_EQ(exitCode, 42);
  delete thread;
}

TEST(ThreadTest, StopThreadEndsAPollingWorker) {
  PollingWork work;
  Thread* thread = new Thread;
  ASSERT_TRUE(thread->Start(PollUntilStopped, &work, "GC Thread", THREAD_BELOW_NORMAL));
  while (work.rounds == 0) std::this_thread::yield();
  StopThread(thread);  // frees the thread; nothing left to read from it
  int roundsAfterStop = work.rounds;
  std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_EQ(work.rounds, roundsAfterStop);
  StopThread(nullptr);
}

int ReturnAtOnce(Thread*) { return 7; }

TEST(ThreadTest, RunningClearsWhenTheFunctionReturnsAndJoinRepeats) {
  Thread thread;
  thread.Join();  // never started: returns at once
  ASSERT_TRUE(thread.Start(ReturnAtOnce, nullptr, "Quick", THREAD_NORMAL));
  thread.Join();
  EXPECT_FALSE(thread.running);
  thread.Join();
  int exitCode = 0;
  ASSERT_TRUE(HostThreadJoin(thread.handle, &exitCode));
  EXPECT_EQ(exitCode, 7);

  // A Thread may be started again after it ended.
  ASSERT_TRUE(thread.Start(ReturnAtOnce, nullptr, "Quick again", THREAD_NORMAL));
  thread.Join();
  EXPECT_FALSE(thread.running);
}

int RecordNice(Thread* thread) {
  *static_cast<int*>(thread->userData) = HostCurrentThreadNice();
  return 0;
}

TEST(ThreadTest, PrioritiesMapToNiceValuesAndNeverFailStart) {
  const int inherited = HostCurrentThreadNice();
  struct Case {
    int priority;
    int expectedNice;
  } cases[] = {
      {THREAD_BELOW_NORMAL, std::min(inherited + 2, 19)},
      {THREAD_NORMAL, inherited},
      {THREAD_TIME_CRITICAL, std::max(inherited - 10, -20)},
      {7, inherited},
      {-1, inherited},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.priority);
    int nice = 100;
    Thread thread;
    ASSERT_TRUE(thread.Start(RecordNice, &nice, "Priority", c.priority));
    thread.Join();
    // Raising priority needs a privilege; a refusal keeps the inherited value.
    EXPECT_EQ(nice, thread.priorityApplied ? c.expectedNice : inherited);
    if (c.priority != THREAD_TIME_CRITICAL) {
      EXPECT_TRUE(thread.priorityApplied);
    }
  }
}

}  // namespace
