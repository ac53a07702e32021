// string_thousands(value): the value's text with a space before every group
// of three characters, counted from the end (1 234 567).
#include "game/scripts/DigitGroups.h"

GAME_SCRIPT(string_thousands) { return SeparateDigitGroups(argument[0], " ", 3); }
