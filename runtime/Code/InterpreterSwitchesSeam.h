// Debug switches of the byte-code interpreter that the debug events turn on
// and off. (The byte-code trace is Settings.vmTrace, runtime/Main/CommandLine.h.)
//
// Stand-in until the interpreter arrives: the switch is kept for it to read.
#pragma once

// "VMBadRefsIgnore" / "VMBadRefsCrash": a reference to a missing instance or
// variable is ignored (set) or reported as fatal (clear, the default).
extern bool VMBadRefsIgnored;
