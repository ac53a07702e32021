// sc_key_wait: while a keyboard rebinding listens, the key pressed in this
// step becomes the item's binding; alarm 10 ends the rebinding next step so
// the same press does not also act on the page.
#include "game/lang/Game.h"

namespace {
constexpr int vk_anykey = 1;
}

GAME_SCRIPT(sc_key_wait) {
  if (!keyboard_check_pressed(vk_anykey)) return 0;
  line(2); self[v::key_remap] = self[v::keyboard_key];
  line(3); sc_check_equals_key();
  sc_keyremap_to_key();
  line(4); self[v::alarm][10] = 1;
  return 0;
}
