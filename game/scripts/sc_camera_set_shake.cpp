// sc_camera_set_shake(force, time): asks the mission camera for a shake and
// the pad for the matching rumble. A running shake is only strengthened and
// only lengthened; a finished one takes any force. Once the player's outro
// has counted down only a boss death sequence still shakes.
#include "game/lang/Game.h"

GAME_SCRIPT(sc_camera_set_shake) {
  const Value force = argument[0];
  const Value time = argument[1];
  line(2); if (!(ob_player[v::outroTimer] > 0 || global[v::dfx_stage] > 0)) return 0;
  line(4); if (force > ob_camera[v::shake_force]) {
    ob_camera[v::shake_force] = force;
  } else if (ob_camera[v::shake_time] <= 0) {
    line(6); ob_camera[v::shake_force] = force;
  }
  line(8); if (ob_camera[v::shake_time] < time) ob_camera[v::shake_time] = time;
  line(10); if (!(ob_player[v::dead] || global[v::won])) sc_gamepad_set_vibration(force / 100, force / 100, time);
  return 0;
}
