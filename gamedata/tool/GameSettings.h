// The game's settings file (gamedata/game.ini): the header and options
// fields that are the game's own choice, and its named constants.
//
//   [Header]     Name, DisplayName, GameId, Width, Height, Speed, Major,
//                Flags (a number: the header flag bits)
//   [Options]    FullScreen, ShowCursor, FullScreenKey, KeepFocus,
//                AbortOnEveryError (0 or 1), WindowColour (a number)
//   [Constants]  name=value text, one constant per line, in order
//
// Numbers are decimal or "0x" hexadecimal; ";" starts a comment line.
#pragma once

#include <string>

#include "gamedata/tool/GameDescription.h"

namespace datawriter {

// Applies the settings text to the header and options (making them present).
// False, with "line N: reason" in `error`, at the first bad line.
bool ApplyGameSettings(const std::string& text, GameDescription& game, std::string* error);
// The same for a file; a file that cannot be read is an error too.
bool ReadGameSettingsFile(const std::string& path, GameDescription& game, std::string* error);

}  // namespace datawriter
