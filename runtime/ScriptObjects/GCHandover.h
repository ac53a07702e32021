// The hand-over between the collector (main thread) and the "GC Thread":
// the main thread fills a batch of unreachable objects and posts it; the
// thread releases their members and chains the emptied objects and value
// records; before the next collection the main thread waits for the batch
// and returns both chains to the pools.
//
// The two counters are atomics and both sides wait on condition variables:
// neither thread spins.
#pragma once

#include <cstdint>

class KVObjectBase;

// Main thread, between collections of the batch: appends an object that has
// already left the ObjectTable.
void GCHandover_AddToBatch(KVObjectBase* object);
// Hands the batch to the thread (nothing to do for an empty batch).
void GCHandover_PostBatch();
// Waits until the posted batch is emptied. Without a running thread the
// batch is emptied here.
void GCHandover_WaitForBatch();
// After the wait: prepends the emptied objects to the object pool and the
// released value records to the pooled value list; empties the batch.
void GCHandover_ReturnFreed();
// True while the "GC Thread" runs.
bool GCHandover_ThreadRunning();
// Batches posted and emptied so far (tests).
int32_t GCHandover_PostedCount();
int32_t GCHandover_DoneCount();
