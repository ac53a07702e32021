// sc_padremap_to_pad: the captured button becomes the selected item's binding.
#include "game/scripts/Rebinding.h"

using namespace game::rebinding;

GAME_SCRIPT(sc_padremap_to_pad) {
  line(2); if (std::optional<Slot> binding = ItemSlot(self[v::pause_button_stage], kPadItems)) {
    global[*binding] = self[v::pad_remap];
  }
  return 0;
}
