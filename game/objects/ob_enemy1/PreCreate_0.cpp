// ob_enemy1, PreCreate: the inherited pre-create.
#include "game/objects/ob_enemy0/StandardJet.h"

GAME_EVENT(ob_enemy1, PreCreate, 0) { event_inherited(); }
