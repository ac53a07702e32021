// Argument access for built-in handlers.
//
// Every built-in reads its arguments through the KVG* getters below. A getter
// converts args[i] to the C type the handler needs; when the argument's kind
// does not fit it reports a script error that names the running built-in
// (CurrentBuiltinName), the argument's position (i + 1) and its kind name,
// and returns a fixed fallback value (noted beside each getter).
//
// Numbers stored as KIND_REAL are by far the most common arguments; their
// conversion is inline, every other kind goes through the out-of-line getter.
#pragma once

#include <cstdint>

#include "runtime/Base/Value.h"
#include "runtime/Base/ValueCompare.h"  // TruncateToInt64

// Name of the built-in being called; set by the call paths around each
// handler call and printed by every getter's error message.
extern const char* CurrentBuiltinName;

bool KVGB_Any(ScriptValue* args, int i);
float KVGF_Any(ScriptValue* args, int i);
int32_t KVGI32_Any(ScriptValue* args, int i);
double KVGR_Any(ScriptValue* args, int i);

// Real > 0.5; bool/int != 0; undefined false without error.  Refused: false.
inline bool KVGB(ScriptValue* args, int i) {
  if (args[i].kind == KIND_REAL) return args[i].real > 0.5;
  return KVGB_Any(args, i);
}
// Refused: 0.
inline float KVGF(ScriptValue* args, int i) {
  if (args[i].kind == KIND_REAL) return float(args[i].real);
  return KVGF_Any(args, i);
}
// Low 32 bits of the value truncated to 64 bits; numeric text ("12",
// "0x10") and objects are converted first.  Refused: 0.
inline int32_t KVGI32(ScriptValue* args, int i) {
  if (args[i].kind == KIND_REAL) return int32_t(uint32_t(uint64_t(TruncateToInt64(args[i].real))));
  return KVGI32_Any(args, i);
}
// Refused: 0.
int64_t KVGI64(ScriptValue* args, int i);
// A pointer-sized word: the pointer of a KIND_PTR value, or a number as a
// handle.  Refused: all bits set.
uintptr_t KVGPTR(ScriptValue* args, int i);
// Refused: 0.0.
inline double KVGR(ScriptValue* args, int i) {
  if (args[i].kind == KIND_REAL) return args[i].real;
  return KVGR_Any(args, i);
}
// The text of a string; numbers and objects printed into the scratch text
// area (valid until the next ResetScratchText).  Refused: "".
const char* KVGS(ScriptValue* args, int i);
// Negative numbers wrap (-1 gives 0xFFFFFFFF).  Refused: 0.
uint32_t KVGU32(ScriptValue* args, int i);

// Scratch text area: texts that KVGS makes from non-string arguments live
// here until the next ResetScratchText (once per frame, and around byte-code
// built-in calls). A reservation never moves texts handed out earlier.
char* ReserveScratchText(int n);
void ResetScratchText();
// Bytes held by the scratch area (all its blocks), for tests and diagnostics.
uint32_t ScratchTextCapacity();
