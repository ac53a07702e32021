// The miscellaneous built-in family: alarms, events performed by hand, the
// game speed, debug messages and debug switches, and variables read and
// written by name. Its registration also places the date, external-library,
// GIF, window, clipboard and extension built-ins in the table.
#pragma once

#include <cstdint>

struct ScriptValue;
class CInstance;

// Direct entries that compiled game code calls without the built-in table.

// event_inherited: the running event as the running object's parent defines
// it, on self and other; nothing when either object is missing.
void EventInheritedDirect(CInstance* self, CInstance* other);
// event_user(n): the other-event 10 + n of self's own object.
void EventUserDirect(CInstance* self, CInstance* other, int32_t n);
// show_debug_message: the value's text and a line break on OutputConsole (a
// text over 1,024 characters in pieces of 1,023), and a copy for the
// debugger link.
void ShowDebugMessage(const ScriptValue& value);

// Registers the family in the fixed order that gives each built-in its
// index. The external_* built-ins are left out while the no-external-calls
// switch is on, the gif_* built-ins for data files older than major version 2.
void RegisterMiscFunctions();
