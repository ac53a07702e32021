// Stand-in until the shared game library (second half) issue lands:
// part_trace lays no particles yet.
#include "game/lang/Game.h"

GAME_SCRIPT(part_trace) { return 0; }
