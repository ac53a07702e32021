// Background_test, PreCreate.
#include "game/lang/Game.h"

GAME_EVENT(Background_test, PreCreate, 0) { event_inherited(); }
