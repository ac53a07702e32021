// SEAM: no text-input box yet (see InputQueryDialog.h).
#include "host/win32/InputQueryDialog.h"

bool HostShowInputQuery(const char*, const char*, std::string&) { return false; }
