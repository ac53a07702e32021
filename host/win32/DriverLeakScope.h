// The graphics driver keeps some allocations it makes on its own behalf
// (while it loads, and while it sets up windows and contexts) until the
// process ends. In sanitizer builds:
//   - allocations made inside a DriverLeakScope are not reported as leaks;
//   - PinGraphicsDriverLibraries keeps the driver's libraries loaded to the
//     end of the process, so that the leak report can still name them and
//     the suppression file (tests/sanitize/lsan.supp) can match them.
// A leak of ours, made outside these scopes and libraries, is still
// reported. Elsewhere both do nothing.
#pragma once

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>

class DriverLeakScope {
 public:
  DriverLeakScope() { __lsan_disable(); }
  ~DriverLeakScope() { __lsan_enable(); }
  DriverLeakScope(const DriverLeakScope&) = delete;
  DriverLeakScope& operator=(const DriverLeakScope&) = delete;
};
void PinGraphicsDriverLibraries();
#else
class DriverLeakScope {
 public:
  DriverLeakScope() {}  // user-provided: a scope object is never "unused"
  ~DriverLeakScope() {}
  DriverLeakScope(const DriverLeakScope&) = delete;
  DriverLeakScope& operator=(const DriverLeakScope&) = delete;
};
inline void PinGraphicsDriverLibraries() {}
#endif
