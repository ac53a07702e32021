// The system debugger as the runtime sees it: a text channel for debug
// output, a test for an attached debugger and a way to stop in it.
#pragma once

// Sends one text to the debugger channel (standard error on this platform,
// where an attached debugger or a terminal shows it).
void HostOutputDebugString(const char* text);
// True while a debugger traces the process.
bool HostDebuggerAttached();
// Stops the process in the attached debugger.
void HostBreakIntoDebugger();
