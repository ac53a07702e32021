// The event that runs now, as the event dispatcher records it, and the link
// to the compiled game's call chain. Read by the error report and by the
// built-in variables event_type, event_number, event_object, event_action.
#pragma once

struct StackTraceFrame;

// Event types beyond the object events.
enum : int {
  EVENT_ROOM_CREATION_CODE = -2,
  EVENT_SHADER_COMPILATION = -1,
  EVENT_TIME_LINE = 100000,
};

struct EventRecord {
  int type;         // an object event type, or one of the values above
  int number;       // for a time line: its step
  int objectIndex;  // for a time line: the time line's index
  int actionIndex;
};

// Written by the dispatcher around every event it performs.
extern EventRecord CurrentEvent;

// The address of the compiled game's StackTraceHead variable (its innermost
// StackTraceFrame), handed over in the GameCodeLink when the game loads; null
// until then.
extern StackTraceFrame** GameStackTraceHead;

// The innermost frame of the compiled game's call chain, null when none.
inline StackTraceFrame* InnermostStackTraceFrame() {
  return GameStackTraceHead != nullptr ? *GameStackTraceHead : nullptr;
}
