// State shared by the drag-and-drop action built-ins and the event code
// that runs them.
#pragma once

// The relative flag of the action built-ins (read by the built-in variable
// argument_relative); cleared around every event.
extern bool ActionRelativeFlag;
