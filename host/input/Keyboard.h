// The keyboard as the system sees it, beside the window's key messages:
// which keys are held at this moment (the asynchronous key state), the Num
// Lock toggle, and synthesised key presses that arrive later through the
// window messages like typed keys.
#pragma once

#include <cstdint>

// Follows one key event of the host event stream (SDL scancode numbering),
// so that the held state also covers keys injected as events. Left and
// right Shift, Control and Alt are kept apart (160..165) as well as under
// their shared codes (16, 17, 18).
void HostKeyboard_Track(int32_t scancode, bool down);
// Every key counts as released (focus lost, tests).
void HostKeyboard_ReleaseAll();
// True while the virtual key 0..255 is held; false for other codes.
bool HostKeyboard_IsHeld(int32_t virtualKey);
// True when Num Lock is toggled on.
bool HostKeyboard_NumLockOn();
// Queues a key-down or key-up event for the virtual key; false when the key
// has no scancode or the event queue is not running.
bool HostKeyboard_Inject(int32_t virtualKey, bool down);
