// The debugger link's message queue, as the runtime's modules post to it:
// room switches, saves and loads, debug messages, surface changes.
//
// Stand-in until the debugger link arrives: no debugger ever connects, so a
// queued message goes nowhere; tests may receive the messages instead.
#pragma once

#include <cstdint>

// Message kinds of the queue.
enum : int32_t {
  DEBUGGER_MESSAGE_TEXT = 1,     // debug messages and debug events
  DEBUGGER_MESSAGE_SURFACE = 4,  // surface creation, release and resizing
};

// Longest message the queue keeps, terminator included; longer ones are cut.
constexpr int32_t DEBUGGER_MESSAGE_SIZE = 512;

// Queues a formatted message of the kind for the debugger.
void Debug_QueueMessage(int32_t kind, const char* format, ...) __attribute__((format(printf, 2, 3)));

// Test hook: receives every queued message (formatted and cut as the queue
// keeps it); null restores none.
void SetDebuggerMessageSinkForTesting(void (*sink)(int32_t kind, const char* text));
