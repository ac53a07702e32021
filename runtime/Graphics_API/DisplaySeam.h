// Display hooks that other modules call. Stand-in until the display module
// arrives.
#pragma once

// Runs before every dialog and error box; nothing needs doing on this platform.
void Display_BeforeDialog();
