#include "host/win32/Environment.h"

#include <cstdlib>

const char* HostGetEnvironment(const char* name) {
  if (name == nullptr || *name == '\0') return nullptr;
  return std::getenv(name);
}
