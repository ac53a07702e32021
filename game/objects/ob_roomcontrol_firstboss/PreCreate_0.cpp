// ob_roomcontrol_firstboss, PreCreate: the inherited pre-create.
#include "game/lang/Game.h"

GAME_EVENT(ob_roomcontrol_firstboss, PreCreate, 0) { event_inherited(); }
