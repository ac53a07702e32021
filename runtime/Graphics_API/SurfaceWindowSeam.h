// The surface and window operations that the direct-call built-ins use.
//
// Stand-in until the graphics device and the window arrive: there are no
// surfaces, so binding one fails, and the caption is only kept.
#pragma once

// Binds the surface to render-target slot 0 to 3; answers whether it was
// bound.
bool Surface_SetTarget(int slot, int surface);
// Stores the UTF-8 caption and shows it on the window.
void Window_SetCaption(const char* text, int flag);
// The caption last set ("" before the first).
const char* Window_GetCaption();
