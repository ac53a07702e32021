// ob_arrow_hackspot, PreCreate: the parent's.
#include "game/lang/Game.h"

GAME_EVENT(ob_arrow_hackspot, PreCreate, 0) { event_inherited(); }
