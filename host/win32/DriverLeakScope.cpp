#include "host/win32/DriverLeakScope.h"

#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>
#include <link.h>

#include <cstring>
#include <initializer_list>

namespace {

bool IsGraphicsDriverLibrary(const char* path) {
  for (const char* part : {"/dri/", "mesa", "libLLVM", "libEGL", "libGL", "libgallium", "libglapi"}) {
    if (std::strstr(path, part) != nullptr) return true;
  }
  return false;
}

// Loading a loaded library again with RTLD_NODELETE keeps it to the end.
int PinLibrary(dl_phdr_info* info, size_t, void*) {
  if (info->dlpi_name != nullptr && IsGraphicsDriverLibrary(info->dlpi_name)) {
    dlopen(info->dlpi_name, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
  }
  return 0;
}

}  // namespace

void PinGraphicsDriverLibraries() { dl_iterate_phdr(PinLibrary, nullptr); }
#endif
