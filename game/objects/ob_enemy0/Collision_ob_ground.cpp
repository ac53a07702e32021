// ob_enemy0, collision with the terrain: a crash.
#include "game/objects/ob_enemy0/StandardJet.h"

GAME_EVENT(ob_enemy0, Collision, ob_ground) { jet::TerrainCrash(self); }
