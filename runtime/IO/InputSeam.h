// Keyboard and mouse state operations that other modules call. Stand-in
// until the input module arrives.
#pragma once

// Clears the keyboard string, all key states, the mouse buttons of device 0
// and the wheel flags. Nothing is held yet, so there is nothing to clear.
void IO_ClearAll();
