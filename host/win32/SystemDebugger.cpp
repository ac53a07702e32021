#include "host/win32/SystemDebugger.h"

#include <signal.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

void HostOutputDebugString(const char* text) {
  if (text == nullptr) return;
  std::fputs(text, stderr);
  std::fflush(stderr);
}

// Linux reports the tracing process in /proc/self/status; 0 means none.
bool HostDebuggerAttached() {
  FILE* status = std::fopen("/proc/self/status", "r");
  if (status == nullptr) return false;
  char line[256];
  bool attached = false;
  while (std::fgets(line, sizeof(line), status) != nullptr) {
    if (std::strncmp(line, "TracerPid:", 10) == 0) {
      attached = std::strtol(line + 10, nullptr, 10) != 0;
      break;
    }
  }
  std::fclose(status);
  return attached;
}

void HostBreakIntoDebugger() { raise(SIGTRAP); }
