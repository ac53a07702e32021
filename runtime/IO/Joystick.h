// The two legacy joysticks: the joystick_* built-ins read them at the
// moment of the call, and the step's joystick pass turns their directions
// and first eight buttons into mouse-event subtypes.
#pragma once

#include <cstdint>

// Id 2 names the second joystick, any other value the first.
// A numeric-keypad code for the stick position: 103 up-left .. 99
// down-right, 101 centred or unreadable.
int32_t JoystickDirection(int32_t id);
// An axis (0 x, 1 y, 2 z, 3 r, 4 u, 5 v) as value / 32767 - 1 in single
// precision; 0 when unreadable.
float JoystickAxis(int32_t id, int32_t axis);

// The step's joystick pass (nothing with "-nodirectinput", nor when no
// object has a joystick event).
void PollJoysticks();
// Marks joysticks 1 and 2 present when they can be read.
void DetectJoysticks();
// The window saw a device change: the next pass detects the joysticks anew.
void Joystick_RequestDetect();
// Back to the state before the first pass (tests, a new game).
void Joystick_Reset();
