// ob_inmission_dialogue, Draw GUI: nothing; the radio window draws only in Draw GUI
// End and lives on across rooms unchanged.
#include "game/lang/Game.h"

GAME_EVENT(ob_inmission_dialogue, Draw, 64) {}
