// The system clipboard's text over SDL.
#pragma once

#include <string>

// Puts UTF-8 text on the clipboard; false when there is no clipboard (no
// video driver) or the text is null.
bool HostSetClipboardText(const char* text);
// True when the clipboard offers text.
bool HostClipboardHasText();
// The clipboard's UTF-8 text; "" when it is empty or there is no clipboard.
std::string HostGetClipboardText();
