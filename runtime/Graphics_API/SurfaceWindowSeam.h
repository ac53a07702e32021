// The surface and window operations that the direct-call built-ins use.
//
// Surfaces are a stand-in until the surface module arrives: there are none,
// so binding one fails. The caption is the main window's (Window.cpp).
#pragma once

// Binds the surface to render-target slot 0 to 3; answers whether it was
// bound.
bool Surface_SetTarget(int slot, int surface);
// Stores the UTF-8 caption (null as "") and shows it on the window.
void Window_SetCaption(const char* text, int flag);
// The caption last set ("" before the first).
const char* Window_GetCaption();
