// clear_particles(): removes every live particle of the game's systems; the
// systems, their types and their pause state stay.
#include "game/lang/Game.h"
#include "game/scripts/ParticleSystems.h"

GAME_SCRIPT(clear_particles) {
  for (game::Slot system : game::kParticleSystems) part_particles_clear(global[system]);
  return 0;
}
