#include "runtime/Platform/Mutex.h"

#include "host/win32/HostMutex.h"

// The name labels the lock at its place of creation only; it is not kept.
Mutex::Mutex(const char* name) { Init(name); }

Mutex::~Mutex() {
  HostMutexDestroy(lock_);
  lock_ = nullptr;
}

void Mutex::Init(const char* /*name*/) { lock_ = HostMutexCreate(); }

bool Mutex::Lock() {
  HostMutexLock(lock_);
  return true;
}

int Mutex::Unlock() {
  HostMutexUnlock(lock_);
  return 0;
}
