// pause_particles(pause): freezes (true) or resumes (false) every particle
// system of the game at once. They go on drawing, so paused particles stay
// on screen without moving, ageing or dying.
#include "game/lang/Game.h"
#include "game/scripts/ParticleSystems.h"

GAME_SCRIPT(pause_particles) {
  const Value update = bool(Value(argument[0])) ? 0 : 1;
  line(2); for (game::Slot system : game::kParticleSystems) part_system_automatic_update(global[system], update);
  return 0;
}
