// ob_particle_explosiontrace, PreCreate: the parent's pre-create.
#include "game/lang/Game.h"

GAME_EVENT(ob_particle_explosiontrace, PreCreate, 0) {
  event_inherited();
}
