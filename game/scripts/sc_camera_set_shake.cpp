// Stand-in until the shared game library (second half) issue lands: raises the mission camera's shake.
// sc_camera_set_shake(force, time): the stronger force and the longer time win.
#include "game/lang/Game.h"

GAME_SCRIPT(sc_camera_set_shake) {
  if (argument[0] > ob_camera[v::shake_force] || ob_camera[v::shake_time] <= 0) ob_camera[v::shake_force] = argument[0];
  line(2); if (argument[1] > ob_camera[v::shake_time]) ob_camera[v::shake_time] = argument[1];
  return 0;
}
