// ob_particle_explosiontrace, Alarm 0: the trail has burnt out.
#include "game/lang/Game.h"

GAME_EVENT(ob_particle_explosiontrace, Alarm, 0) {
  action_kill_object();
}
