// The crash report of headless runs: when the process faults, the script
// call stack and the fault are written on standard output and the process
// ends with code 1, so that an automated run sees why it stopped instead of
// hanging on a crash dialog.
#pragma once

#include <cstddef>

struct StackTraceFrame;

// Installs the report for the fatal signals (headless runs only).
void InstallHeadlessCrashReport();

// Writes the report into `buffer` (at most size - 1 bytes, always
// terminated) and answers its length:
//   "\n" "Exception detected during headless!\n" "TSL stack frame is!\n"
//   one line per frame of the call chain from `innermost` ("name:line",
//   the line counted from 1, or the bare name),
//   "Failing function is\n" and the innermost frame's name when there is one,
//   "Exception happened code=%08x address=%p\n" with the signal number.
// Async-signal-safe: no allocation, no locks, no stdio. Follows at most 256
// frames, so a damaged chain cannot loop forever.
size_t FormatCrashReport(char* buffer, size_t size, int code, const void* address,
                         const StackTraceFrame* innermost);
