// Small platform helpers: environment variables, power-of-two rounding, the
// "#"-means-newline text convention of old game data files.
#pragma once

#include <cstdint>

// The named variable's value as UTF-8 text in a cleared memory-manager block
// (free with MEM_FREE), or null when the variable is not set.
char* GetEnvironmentVariableUTF8(const char* name);

// The smallest power of two not below v; 0 for 0 and for values above 2^31.
uint32_t RoundUpPowerOfTwo(uint32_t v);

// For game data files of the first generation, rewrites the UTF-8 text in
// place so that "#" becomes a newline and "\#" a plain "#". Answers the
// number of UTF-8 characters of the (changed) text; newer data files keep
// the text as it is. 0 for null.
int ConvertHashToNewline(char* text);

// Whether vertex buffers need the platform's special path: never here.
bool VertexBufferPlatformCheck();
