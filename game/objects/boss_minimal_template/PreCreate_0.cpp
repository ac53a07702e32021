// boss_minimal_template, PreCreate.
#include "game/lang/Game.h"

GAME_EVENT(boss_minimal_template, PreCreate, 0) { event_inherited(); }
