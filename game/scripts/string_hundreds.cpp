// string_hundreds(value): the value's text with a ":" before every group of
// two characters, counted from the end (12:34:56).
#include "game/scripts/DigitGroups.h"

GAME_SCRIPT(string_hundreds) { return SeparateDigitGroups(argument[0], ":", 2); }
