// The window and display built-ins (window_get_width, display_get_width
// and their families).
#pragma once

// Registers the window and display built-ins; part of the graphics family.
void RegisterWindowFunctions();
