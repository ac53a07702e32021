// Process-level services of the host: where the executable lives, whether a
// file can be read, moving a file without replacing another, ending the
// process, and the crash handler of headless runs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// The UTF-8 path of the running executable ("" when it cannot be read).
std::string HostExecutablePath();
// The folder part of a path, with its trailing separator ("" when none).
std::string HostFolderOf(const std::string& path);
// True when the file exists and can be opened for reading.
bool HostFileReadable(const std::string& path);

// When this process started, in seconds since the epoch (taken as the
// program is loaded).
int64_t HostProcessStartTime();

// Moves a file; fails, leaving both alone, when `to` already exists.
bool HostMoveFileNoReplace(const std::string& from, const std::string& to);

// Flushes every C stream and ends the process at once with the code, without
// running static destructors (other threads may still be running).
[[noreturn]] void HostExitProcess(int code);

// The crash handler: called on the faulting thread when the process receives
// a fatal signal (segmentation fault, bus error, illegal instruction,
// arithmetic fault, abort), with the signal number and the faulting address.
// It runs inside a signal handler on an alternate stack: it may only use
// async-signal-safe calls (HostWriteStdoutSafe, HostExitProcessSafe).
using HostCrashHandler = void (*)(int signalNumber, const void* address);
// Installs the handler for the fatal signals; null restores the defaults.
void HostInstallCrashHandler(HostCrashHandler handler);
// Writes the bytes on standard output with write(2); async-signal-safe.
void HostWriteStdoutSafe(const char* text, size_t length);
// Ends the process with _exit(2); async-signal-safe.
[[noreturn]] void HostExitProcessSafe(int code);

// Sets the scheduling priority of the whole process: level 1 to 3 raise it,
// -1 to -3 lower it, anything else is normal. A change the system refuses
// (raising it needs privileges) leaves the priority as it was.
void HostSetProgramPriority(int level);
