// The keyboard and mouse event passes of the step: the input state of the
// step turned into keyboard, key-press, key-release and mouse events of the
// instances that listen for them.
#pragma once

#include <cstdint>

// The keyboard pass (after the alarms).
void IO_ProcessKeyboardEvents();
// The mouse pass (after the joystick pass); starts with the gesture pass.
void IO_ProcessMouseEvents();

void IO_PerformKeyboardEvent(int32_t key);
void IO_PerformKeyPressEvent(int32_t key);
void IO_PerformKeyReleaseEvent(int32_t key);
// The mouse event of that subtype on every listening instance.
void IO_PerformMouseEvent(int32_t subtype);
// The mouse event on the listening instances under the mouse.
void IO_MouseInstanceEvent(int32_t subtype);
// Updates the mouse-over states and runs the enter and leave events.
void IO_MouseEnterLeave();
