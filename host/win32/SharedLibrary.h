// Shared libraries of the host: loading by full path, looking up a symbol
// and unloading. Loading never changes the working folder; a library finds
// its own dependencies through its run path.
#pragma once

#include <string>

// Loads the library at `path` (a full path; a bare name is refused so that
// the system's search path can never pick another file). Null on failure,
// with the system's reason in `error` when given.
void* HostLoadLibrary(const std::string& path, std::string* error);
// The address of an exported symbol, or null.
void* HostFindSymbol(void* library, const char* name);
// Unloads a library that HostLoadLibrary gave (null is ignored).
void HostFreeLibrary(void* library);
