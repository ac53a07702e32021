// ob_energy_orb, PreCreate: the parent's pre-create.
#include "game/lang/Game.h"

GAME_EVENT(ob_energy_orb, PreCreate, 0) {
  event_inherited();
}
