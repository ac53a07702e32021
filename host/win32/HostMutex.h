// A recursive lock of the host, standing in for a system critical section.
// Locks live on the C heap so that they can be made before the runtime's
// allocator exists (the allocator's own lock is one of them).
#pragma once

struct HostMutex;

// A new unlocked recursive lock; aborts the process when the C heap is out.
HostMutex* HostMutexCreate();
// Frees the lock; null is ignored.
void HostMutexDestroy(HostMutex* mutex);
// Blocks until the calling thread owns the lock; the owner may lock again.
void HostMutexLock(HostMutex* mutex);
// Releases one level of ownership. False when the calling thread does not
// own the lock (nothing changes then).
bool HostMutexUnlock(HostMutex* mutex);
