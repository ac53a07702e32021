// Stand-in until the system controller issue (32b) lands: update_effects_setting,
// which applies the effects setting; here it changes nothing.
#include "game/lang/Game.h"

GAME_SCRIPT(update_effects_setting) { return 0; }
