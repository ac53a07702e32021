// Source positions of byte code, read from a code entry's debug table.
//
// Stand-in until the byte-code debug information arrives: no entry has a
// readable table yet, so every lookup answers false.
#pragma once

#include <string>

struct RunningCodeEntry;

struct CodeSourcePosition {
  int line = 0;
  std::string scriptName;  // the script named by the debug information
  std::string lineText;    // "<unknown source line>" when there is none
};

// Where the running byte code of `code` stands in its source; false when the
// entry's debug information gives no position.
bool LookupCodeSourcePosition(const RunningCodeEntry& code, CodeSourcePosition& position);
