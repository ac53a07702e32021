// How the C library's heap keeps memory the program frees.
#pragma once

// Keeps freed blocks of up to 32 MB in the heap, and up to 64 MB of free
// heap before it is handed back to the system. With the defaults a block
// of 128 KB or more is a fresh mapping each time, page-faulted in and
// unmapped on free: a list or buffer regrown every frame, or the graphics
// driver's per-draw vertex scratch, then pays for every page each time.
void HostKeepFreedHeapMemory();
