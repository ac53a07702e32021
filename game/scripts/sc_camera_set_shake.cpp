// Stand-in until the shared game library's second half lands:
// sc_camera_set_shake(force, steps) shakes the mission camera. Here it only
// keeps the last request where a test can read it.
#include "game/lang/Game.h"

GAME_SCRIPT(sc_camera_set_shake) {
  global[v::camera_shake_force] = argument[0];
  line(2); global[v::camera_shake_time] = argument[1];
  return 0;
}
