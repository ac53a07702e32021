// ob_effect_crash_jet, Room End: the fire sound's emitter is freed.
#include "game/lang/Game.h"

GAME_EVENT(ob_effect_crash_jet, Other, 5) { audio_emitter_free(self[v::sndem_thrustfire]); }
