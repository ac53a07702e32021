#include "host/win32/SharedLibrary.h"

#include <dlfcn.h>

void* HostLoadLibrary(const std::string& path, std::string* error) {
  if (path.find('/') == std::string::npos) {
    if (error != nullptr) *error = "not a full path: " + path;
    return nullptr;
  }
  void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr && error != nullptr) {
    const char* reason = dlerror();
    *error = reason != nullptr ? reason : "unknown error";
  }
  return library;
}

void* HostFindSymbol(void* library, const char* name) {
  if (library == nullptr || name == nullptr) return nullptr;
  return dlsym(library, name);
}

void HostFreeLibrary(void* library) {
  if (library != nullptr) dlclose(library);
}
