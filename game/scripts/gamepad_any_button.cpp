// gamepad_any_button(): 1 while any button of the active pad is held (the
// sticks do not count), else 0.
#include "game/lang/Game.h"

GAME_SCRIPT(gamepad_any_button) {
  for (int button : {gp_face1, gp_face2, gp_face3, gp_face4, gp_padd, gp_padl, gp_padr, gp_padu, gp_select,
                     gp_shoulderl, gp_shoulderlb, gp_shoulderr, gp_shoulderrb, gp_start, gp_stickl, gp_stickr}) {
    line(2); if (gamepad_button_check(global[v::gamepadID], button) > 0.5) return 1;
  }
  return 0;
}
