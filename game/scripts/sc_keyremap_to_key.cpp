// sc_keyremap_to_key: the captured key becomes the selected item's binding.
#include "game/scripts/Rebinding.h"

using namespace game::rebinding;

GAME_SCRIPT(sc_keyremap_to_key) {
  line(2); if (std::optional<Slot> binding = KeyboardItemSlot(self[v::pause_button_stage])) {
    global[*binding] = self[v::key_remap];
  }
  return 0;
}
