// ob_hackspot, PreCreate.
#include "game/lang/Game.h"

GAME_EVENT(ob_hackspot, PreCreate, 0) { event_inherited(); }
