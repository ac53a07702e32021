// Stand-in until the in-mission screens land: show_mission_text(text) shows nothing yet.
#include "game/lang/Game.h"

GAME_SCRIPT(show_mission_text) { return 0; }
