// The process environment as UTF-8 text.
#pragma once

// The value of the named variable, null when it is not set. Linux keeps the
// environment as bytes, which the runtime treats as UTF-8 as they are. The
// text stays valid until the environment is changed.
const char* HostGetEnvironment(const char* name);
