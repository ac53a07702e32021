// ob_roomcontrol_finalcutscene, PreCreate: the inherited pre-create.
#include "game/lang/Game.h"

GAME_EVENT(ob_roomcontrol_finalcutscene, PreCreate, 0) { event_inherited(); }
