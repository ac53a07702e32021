// Control rebinding on the pause screen's keyboard and pad pages: which
// binding each page item stores into, and the bindings a new key or button
// is taken away from. A binding taken away holds kTakenAway, shown as "NONE".
#pragma once

#include <optional>

#include "game/lang/Game.h"

namespace game::rebinding {

inline constexpr int kTakenAway = 32000;

struct ItemBinding {
  int item;
  Slot binding;
};

// Keyboard item 7 (the weapon) depends on the bank type and is handled apart.
inline const ItemBinding kKeyboardItems[] = {
    {2, v::key_thrust}, {3, v::key_aftrbrn}, {4, v::key_bankleft}, {5, v::key_bankright}, {6, v::key_minigun},
    {8, v::key_roll},   {9, v::key_weapon0}, {10, v::key_weapon1}, {11, v::key_weapon2}, {12, v::key_weapon3},
};
inline const ItemBinding kPadItems[] = {
    {4, v::pad_thrust}, {5, v::pad_aftrbrn}, {6, v::pad_minigun}, {7, v::pad_weapon}, {8, v::pad_roll},
    {9, v::pad_weapon0}, {10, v::pad_weapon1}, {11, v::pad_weapon2}, {12, v::pad_weapon3},
};

inline const Slot kKeyboardConflictSet[] = {
    v::key_thrust, v::key_aftrbrn, v::key_bankleft, v::key_bankright, v::key_minigun, v::key_weapon,
    v::key_weaponalt, v::key_roll, v::key_weapon0, v::key_weapon1, v::key_weapon2, v::key_weapon3,
};
inline const Slot kPadConflictSet[] = {
    v::pad_thrust, v::pad_aftrbrn, v::pad_minigun, v::pad_weapon, v::pad_roll,
    v::pad_weapon0, v::pad_weapon1, v::pad_weapon2, v::pad_weapon3,
};

inline constexpr int kKeyboardWeaponItem = 7;

template <std::size_t N>
std::optional<Slot> ItemSlot(const Value& item, const ItemBinding (&items)[N]) {
  for (const ItemBinding& row : items) {
    if (item == row.item) return row.binding;
  }
  return std::nullopt;
}

// The keyboard item's binding; the weapon item stores into the key of the
// bank type in use, and into none for a bank type other than 0 or 1.
inline std::optional<Slot> KeyboardItemSlot(const Value& item) {
  if (item == kKeyboardWeaponItem) {
    if (global[v::sys_key_banktype] == 0) return v::key_weapon;
    if (global[v::sys_key_banktype] == 1) return v::key_weaponalt;
    return std::nullopt;
  }
  return ItemSlot(item, kKeyboardItems);
}

// Every binding of the set but the item's own that holds `value` loses it.
// The keyboard weapon item owns both weapon keys whatever the bank type.
template <std::size_t N, typename IsOwn>
void TakeAwayFromOthers(const Value& value, const Slot (&set)[N], IsOwn isOwn) {
  for (Slot binding : set) {
    if (!isOwn(binding) && global[binding] == value) global[binding] = kTakenAway;
  }
}

}  // namespace game::rebinding
