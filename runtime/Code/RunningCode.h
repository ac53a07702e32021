// The code entry that runs now, as the error report sees it.
//
// Stand-in until the code table and the interpreter arrive: they will point
// RunningCode at the running entry's name and byte-code debug information.
// Until then nothing sets it and reports carry no code line.
#pragma once

struct RunningCodeEntry {
  const char* name;       // the code entry's own name
  const void* debugInfo;  // its byte-code debug table, null when it has none
};

// Null while no code entry runs.
extern const RunningCodeEntry* RunningCode;
