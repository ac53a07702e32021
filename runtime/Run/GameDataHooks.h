// What the loader calls of modules that are still to come. Each entry has
// the name and contract the loader relies on and, until its module lands,
// does nothing; the module that lands takes its entry out of this file.
#pragma once

#include <cstdint>
#include <string>

struct IniFile;

// The runtime's text scrambler of stored script texts (a keyed byte
// substitution): undoes it in place.
void UnscrambleScriptText(std::string& text);

// The current draw colour, packed with alpha ("@@DrawColour" constant).
void SetCurrentDrawColour(uint32_t colour);
