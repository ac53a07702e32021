// ob_effect_crash_jet, PreCreate.
#include "game/lang/Game.h"

GAME_EVENT(ob_effect_crash_jet, PreCreate, 0) { event_inherited(); }
