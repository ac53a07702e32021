// ob_enemy1, Alarm 1: the gun is loaded.
#include "game/objects/ob_enemy0/StandardJet.h"

GAME_EVENT(ob_enemy1, Alarm, 1) { self[v::reload] = 1; }
