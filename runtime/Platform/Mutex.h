// A named recursive lock: the runtime's only kind of lock.
#pragma once

struct HostMutex;

class Mutex {
 public:
  explicit Mutex(const char* name);
  ~Mutex();
  Mutex(const Mutex&) = delete;
  Mutex& operator=(const Mutex&) = delete;

  // For a Mutex created lazily in raw storage.
  void Init(const char* name);
  bool Lock();
  int Unlock();

 private:
  HostMutex* lock_ = nullptr;
};

// Scoped Lock/Unlock of a Mutex.
class MutexLock {
 public:
  explicit MutexLock(Mutex& mutex) : mutex_(mutex) { mutex_.Lock(); }
  ~MutexLock() { mutex_.Unlock(); }
  MutexLock(const MutexLock&) = delete;
  MutexLock& operator=(const MutexLock&) = delete;

 private:
  Mutex& mutex_;
};
