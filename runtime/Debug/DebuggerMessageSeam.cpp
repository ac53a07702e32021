#include "runtime/Debug/DebuggerMessageSeam.h"

#include <cstdarg>
#include <cstdio>

namespace {

void (*messageSink)(int32_t, const char*) = nullptr;

}  // namespace

void Debug_QueueMessage(int32_t kind, const char* format, ...) {
  if (messageSink == nullptr || format == nullptr) return;
  char text[DEBUGGER_MESSAGE_SIZE];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof(text), format, args);
  va_end(args);
  messageSink(kind, text);
}

void SetDebuggerMessageSinkForTesting(void (*sink)(int32_t, const char*)) { messageSink = sink; }
