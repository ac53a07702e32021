// ob_pad_vibration, Step: holds the requested strengths while the rumble
// lasts and stops the motors when it is over, in a pause, with vibration
// switched off or when the player is not on a gamepad. The dash trail caps
// both motors at 0.1.
#include "game/lang/Game.h"

GAME_EVENT(ob_pad_vibration, Step, 0) {
  if (ob_system[v::paused] == 0) self[v::time] -= 1;
  line(2); if (global[v::sys_pad_vibration] > 0 && global[v::controller] == "gamepad" && ob_system[v::paused] == 0) {
    line(3); if (self[v::time] > 0) {
      line(4); if (instance_exists(ob_player_dash_trail)) {
        line(5); self[v::force_l] = min(self[v::force_l], 0.1);
        line(6); self[v::force_r] = min(self[v::force_r], 0.1);
      }
      line(8); gamepad_set_vibration(global[v::gamepadID], self[v::force_l], self[v::force_r]);
    } else {
      line(10); gamepad_set_vibration(global[v::gamepadID], 0, 0);
    }
  } else {
    line(13); gamepad_set_vibration(global[v::gamepadID], 0, 0);
  }
}
