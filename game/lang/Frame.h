// The stack-trace frame of a compiled function: it names the function and
// the script line it is at for error reports and debug_get_callstack, and it
// carries self and other, so that the built-in calls of game code find the
// instance they run for. The event and script macros (game/lang/Game.h) push
// it on entry and pop it on every way out.
#pragma once

#include "game/GameLink.h"
#include "game/lang/Instance.h"
#include "runtime/Support/Error.h"

namespace game {

struct Frame : StackTraceFrame {
  Frame(const char* name, CInstance* self, CInstance* other)
      : StackTraceFrame{StackTraceHead, name, 1}, self(self), other(other) {
    StackTraceHead = this;
  }
  ~Frame() { StackTraceHead = previous; }
  Frame(const Frame&) = delete;
  Frame& operator=(const Frame&) = delete;

  Instance self;
  Instance other;
};

// The self and other of the game code running now (null outside game code).
// Only game code pushes frames on the game's chain.
struct RunningInstances {
  CInstance* self;
  CInstance* other;
};
inline RunningInstances Running() {
  const Frame* frame = static_cast<const Frame*>(StackTraceHead);
  if (frame == nullptr) return {nullptr, nullptr};
  return {frame->self, frame->other};
}

// line(n): the script line the code that follows stands for; error reports
// name it. A function starts at line 1. (The innermost frame is always the
// running function's own: the frames of its callees are gone again.)
inline void line(int n) { StackTraceHead->line = n; }

}  // namespace game
