// ob_enemy1, Alarm 3: a new wander point every three seconds.
#include "game/objects/ob_enemy0/StandardJet.h"

GAME_EVENT(ob_enemy1, Alarm, 3) { self[v::alarm][3] = 180; line(2); jet::WanderPoint(self); }
