// Event dispatch: every event that reaches an instance passes through
// PerformEvent. It looks the handler up in an object's event map, records
// the running event (event_type, event_number, event_object) for the
// duration of the call, guards against runaway nesting and runs the code.
//
// In front of it sits a gate that holds events back while a room change is
// pending; around it sit the operations that perform an event on one
// instance, on every instance of the room, or run a time-line moment.
#pragma once

#include <cstdint>

class CInstance;

// Nesting deeper than this stops the game.
constexpr int32_t EVENT_NESTING_LIMIT = 32;

// The nesting depth of PerformEvent (0 at rest).
extern int32_t EventNestingDepth;
// While set, clean-up events are not performed (set when a script error is
// reported: the game is going down and clean-up code would run on broken
// state).
extern bool CleanupEventsSuppressed;

// Runs the handler that the object `objectIndex` has (or inherits) for
// (type, subtype) with self and other. Answers false, running nothing, when
// the object or the event does not exist or the nesting limit is passed;
// otherwise what the code's run answered.
bool PerformEvent(CInstance* self, CInstance* other, int32_t objectIndex, int32_t type, int32_t subtype);

// True when the gate lets (type) through for `self` now: clean-up unless
// suppressed; while a room change is pending only create, destroy, alarm,
// other and pre-create, and only for a persistent instance or in a
// persistent room; anything when no change is pending.
bool EventGateOpen(const CInstance* self, int32_t type);
// The gate, then PerformEvent.
bool PerformEventChecked(CInstance* self, CInstance* other, int32_t objectIndex, int32_t type, int32_t subtype);
// The event of the instance's own object through the gate; nothing for a
// null instance.
bool PerformInstanceEvent(CInstance* instance, CInstance* other, int32_t type, int32_t subtype);
// The event on every live instance of the current room (self = other = the
// instance), in room order; nothing while a room change is pending or
// without a current room. A change requested by one handler holds back the
// rest.
void PerformEventAll(int32_t type, int32_t subtype);

// One moment of a time line: its actions run with event_object the time
// line's index, event_type 100000 and event_number the moment's time.
// Nothing while a room change is pending or when the time line or moment
// does not exist.
void PerformTimelineMoment(CInstance* self, CInstance* other, int32_t timeLine, int32_t moment);
