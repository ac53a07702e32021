// sc_pad_wait: while a pad rebinding listens, a button of the active pad
// pressed in this step becomes the item's binding. Every button is tested,
// also after a capture.
#include "game/lang/Game.h"

GAME_SCRIPT(sc_pad_wait) {
  for (int button = gp_face1; button <= gp_padr; ++button) {
    line(2); if (!gamepad_button_check_pressed(global[v::gamepadID], button)) continue;
    line(3); self[v::pad_remap] = button;
    line(4); sc_check_equals_pad();
    sc_padremap_to_pad();
    line(5); self[v::pad_remapping_now] = 0;
  }
  return 0;
}
