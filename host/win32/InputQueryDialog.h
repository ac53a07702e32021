// The host's modal text-input box (caption, prompt, editable text).
//
// SEAM: SDL offers message boxes with buttons but no text field; the box
// arrives with the window layer's own dialogs. Until then no box is shown
// and every query counts as cancelled.
#pragma once

#include <string>

// Shows the box with `text` as the editable default; true when confirmed,
// with `text` holding the edited text (at most 4,097 UTF-16 units' worth).
bool HostShowInputQuery(const char* caption, const char* prompt, std::string& text);
