// The HUD's tip lists as the scripted lessons read and mark them: entry i of
// one of ob_gameplay_gui's parallel lists. An entry the list does not hold
// (no HUD, or its tips already cleared, as in a replay) counts as not
// reached, where looking it up in an empty list would be a fault.
#pragma once

#include "game/lang/Game.h"

namespace game::wave {

inline bool HasTipEntry(Slot list, int index) {
  if (!instance_exists(ob_gameplay_gui)) return false;
  const Value handle = ob_gameplay_gui[list];
  return is_real(handle) && ds_exists(handle, 2) && ds_list_size(handle) > index;
}

inline bool TipEntryAtLeast(Slot list, int index, double value) {
  return HasTipEntry(list, index) && ds_list_find_value(ob_gameplay_gui[list], index) >= value;
}

inline void SetTipEntry(Slot list, int index, double value) {
  if (HasTipEntry(list, index)) ds_list_set(ob_gameplay_gui[list], index, value);
}

// A control tip on the HUD; a HUD whose tip lists are not there has nowhere
// to put it and shows none, rather than stopping the mission.
inline void CreateTip(const Value& text, const char* goal) {
  if (!instance_exists(ob_gameplay_gui) || is_real(ob_gameplay_gui[v::tip_x])) create_tip(text, goal);
}

}  // namespace game::wave
