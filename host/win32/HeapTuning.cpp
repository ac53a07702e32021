#include "host/win32/HeapTuning.h"

#include <malloc.h>

void HostKeepFreedHeapMemory() {
  mallopt(M_MMAP_THRESHOLD, 32 << 20);
  mallopt(M_TRIM_THRESHOLD, 64 << 20);
}
