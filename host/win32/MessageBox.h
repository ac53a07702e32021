// Modal message boxes of the host over SDL; when no box can be shown (no
// display), the plain box writes its text on stderr instead.
#pragma once

// Shows the UTF-8 text in a simple box with one button and returns when it
// is closed. Without a display the title and text go to stderr. Null texts
// are taken as empty.
void HostShowMessageBox(const char* title, const char* text);

// Shows the text with `count` buttons labelled in order, left to right, and
// answers the index of the button pressed. Button 0 is the default for both
// Return and Escape, and closing the box answers 0 as well. Answers -1, and
// writes nothing, when no box could be shown (no display, no buttons).
int HostShowButtonsBox(const char* title, const char* text, const char* const* buttons, int count);
