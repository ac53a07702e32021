// The link to an external debugger, as the error report uses it.
//
// Stand-in until the debugger link arrives: no debugger ever connects.
#pragma once

// True while a debugger is connected.
bool DebuggerIsConnected();
// Places a text in the link's error-text slot (null clears it).
void DebuggerSetErrorText(const char* text);
// With the error text published, serves the debugger until it lets the game
// continue or the run stops.
void DebuggerErrorHandOver();
