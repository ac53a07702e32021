// sc_gamepad_set_vibration(left, right, time): merges a rumble request into
// the envelope the pad vibration object plays. A stronger pair (by the sum of
// both motors), or any pair once the last rumble ran out, replaces the
// forces; the time is only ever lengthened, so a weaker request never cuts a
// running rumble short.
#include "game/lang/Game.h"

GAME_SCRIPT(sc_gamepad_set_vibration) {
  if (!ob_player[v::started]) return 0;
  line(2); if (argument[0] + argument[1] > ob_pad_vibration[v::force_l] + ob_pad_vibration[v::force_r] ||
               ob_pad_vibration[v::time] <= 0) {
    ob_pad_vibration[v::force_l] = argument[0];
    ob_pad_vibration[v::force_r] = argument[1];
  }
  line(6); if (ob_pad_vibration[v::time] < argument[2]) ob_pad_vibration[v::time] = argument[2];
  return 0;
}
