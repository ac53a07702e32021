#include "host/win32/HostMutex.h"

#include <pthread.h>

#include <cstdio>
#include <cstdlib>
#include <new>

struct HostMutex {
  pthread_mutex_t mutex;
};

HostMutex* HostMutexCreate() {
  // malloc, not operator new: the runtime may route operator new through its
  // own allocator, which itself needs a lock.
  void* storage = std::malloc(sizeof(HostMutex));
  if (storage == nullptr) {
    std::fputs("Out of memory while creating a lock\n", stderr);
    std::abort();
  }
  HostMutex* lock = new (storage) HostMutex;
  pthread_mutexattr_t attributes;
  pthread_mutexattr_init(&attributes);
  // Recursive mutexes also check ownership on unlock (EPERM), which keeps a
  // stray Unlock from corrupting the lock.
  pthread_mutexattr_settype(&attributes, PTHREAD_MUTEX_RECURSIVE);
  pthread_mutex_init(&lock->mutex, &attributes);
  pthread_mutexattr_destroy(&attributes);
  return lock;
}

void HostMutexDestroy(HostMutex* mutex) {
  if (mutex == nullptr) return;
  pthread_mutex_destroy(&mutex->mutex);
  mutex->~HostMutex();
  std::free(mutex);
}

void HostMutexLock(HostMutex* mutex) { pthread_mutex_lock(&mutex->mutex); }

bool HostMutexUnlock(HostMutex* mutex) { return pthread_mutex_unlock(&mutex->mutex) == 0; }
