// sc_check_equals_key: the key just captured leaves every other keyboard
// binding that held it; nothing is swapped and the new key is never refused.
#include "game/scripts/Rebinding.h"

using namespace game::rebinding;

GAME_SCRIPT(sc_check_equals_key) {
  const Value item = self[v::pause_button_stage];
  line(2); if (item == kKeyboardWeaponItem) {
    TakeAwayFromOthers(self[v::key_remap], kKeyboardConflictSet,
                       [](Slot binding) { return binding.index == v::key_weapon.index || binding.index == v::key_weaponalt.index; });
  } else if (std::optional<Slot> own = ItemSlot(item, kKeyboardItems)) {
    TakeAwayFromOthers(self[v::key_remap], kKeyboardConflictSet, [&](Slot binding) { return binding.index == own->index; });
  }
  return 0;
}
