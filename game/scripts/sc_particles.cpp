// sc_particles: stands in for the shared game library's script until it lands.
// It makes the particle types the controller's room start adjusts, so that
// they are real types until the full effects arrive.
#include "game/lang/Game.h"

GAME_SCRIPT(sc_particles) {
  for (game::Slot type : {v::pt_thrusteff, v::pt_effectcrash_trail, v::ptexplos, v::ptexplos2, v::ptexplos3}) {
    global[type] = part_type_create();
  }
  return 0;
}
