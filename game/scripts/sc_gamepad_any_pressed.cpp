// sc_gamepad_any_pressed(): records in the caller's gamepad_any_pressed
// whether a button of the active pad went down in this step. The three
// first axis codes are tested with the buttons; the last one is not.
#include "game/lang/Game.h"

GAME_SCRIPT(sc_gamepad_any_pressed) {
  self[v::gamepad_any_pressed] = 0;
  line(2); for (int code = gp_face1; code < gp_axisrv; ++code) {
    if (gamepad_button_check_pressed(global[v::gamepadID], code)) self[v::gamepad_any_pressed] = 1;
  }
  return 0;
}
