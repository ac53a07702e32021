// sc_check_equals_pad: the button just captured leaves every other pad
// binding that held it.
#include "game/scripts/Rebinding.h"

using namespace game::rebinding;

GAME_SCRIPT(sc_check_equals_pad) {
  line(2); if (std::optional<Slot> own = ItemSlot(self[v::pause_button_stage], kPadItems)) {
    TakeAwayFromOthers(self[v::pad_remap], kPadConflictSet, [&](Slot binding) { return binding.index == own->index; });
  }
  return 0;
}
