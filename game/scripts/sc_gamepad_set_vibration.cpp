// Stand-in until the pad-vibration owner's issue lands: a rumble request that nothing plays yet.
// sc_gamepad_set_vibration(left, right, time).
#include "game/lang/Game.h"

GAME_SCRIPT(sc_gamepad_set_vibration) {
  return 0;
}
