// get_tip_button(action): the button or buttons a tip shows for its action
// on the device in use, from the current bindings, and the distances the
// HUD lays them and the text out by (self is the HUD, which preset the
// fields to "no button").
#include "game/lang/Game.h"

namespace game {
namespace {

constexpr int kNoButton = 1277;

enum class Device { keys, mouse, pad, none };

void KeyCap(const Instance& self, Slot sprite, Slot label, const Value& key) {
  self[sprite] = self[v::tip_buttons_keyboard];
  self[label] = sc_string_key(key);
}
void PadGlyph(const Instance& self, const Value& button) {
  self[v::button1] = self[v::tip_buttons_gamepad];
  self[v::button_ind1] = sc_string_pad(button);
}
void MouseGlyph(const Instance& self, int frame) {
  self[v::button1] = self[v::tip_buttons_mouse];
  self[v::button_ind1] = frame;
}

Device DeviceInUse() {
  if (global[v::controller] == "keyboard") return global[v::sys_key_banktype] == 1 ? Device::mouse : Device::keys;
  if (global[v::controller] == "gamepad") return Device::pad;
  return Device::none;
}

void ChooseButtons(const Instance& self, const Value& action, Device device) {
  if (action == "movement_aim") {
    if (device == Device::keys) {
      KeyCap(self, v::button1, v::button_ind1, global[v::key_bankleft]);
      KeyCap(self, v::button2, v::button_ind2, global[v::key_bankright]);
    } else if (device == Device::mouse) {
      MouseGlyph(self, 0);
    } else {
      self[v::button1] = self[v::tip_buttons_gamepad];
      self[v::button_ind1] = 12;
    }
    return;
  }
  // The actions of one key each: keyboard binding, mouse frame (-1: the
  // keyboard key serves with the mouse too), keyboard key under mouse
  // steering, pad binding.
  const struct {
    const char* action;
    Slot key;
    int mouseFrame;
    Slot mouseKey;
    Slot pad;
  } single[] = {
      {"movement_thrust", v::key_thrust, -1, v::key_thrust, v::pad_thrust},
      {"movement_boost", v::key_aftrbrn, -1, v::key_aftrbrn, v::pad_aftrbrn},
      {"movement_roll", v::key_roll, 2, v::key_roll, v::pad_roll},
      {"shoot", v::key_minigun, 1, v::key_minigun, v::pad_minigun},
      {"rocket", v::key_weapon, -1, v::key_weaponalt, v::pad_weapon},
      {"rocket_single", v::key_weapon, -1, v::key_weaponalt, v::pad_weapon},
      {"rocket_swarm", v::key_weapon, -1, v::key_weaponalt, v::pad_weapon},
      {"rocket_any", v::key_weapon, -1, v::key_weaponalt, v::pad_weapon},
  };
  for (const auto& row : single) {
    if (!(action == row.action)) continue;
    if (device == Device::keys) KeyCap(self, v::button1, v::button_ind1, global[row.key]);
    if (device == Device::mouse && row.mouseFrame >= 0) MouseGlyph(self, row.mouseFrame);
    if (device == Device::mouse && row.mouseFrame < 0) KeyCap(self, v::button1, v::button_ind1, global[row.mouseKey]);
    if (device == Device::pad) PadGlyph(self, global[row.pad]);
    return;
  }
}

// A button that is not the mouse glyph shows its image; a pad button
// without a glyph frame is drawn as a key cap with its name.
void ResolveImage(const Instance& self, Slot sprite, Slot label) {
  if (self[sprite] == self[v::tip_buttons_mouse]) return;
  self[label] = get_tip_button_image(self[label]);
  if (is_string(self[label])) self[sprite] = self[v::tip_buttons_keyboard];
}

}  // namespace
}  // namespace game

GAME_SCRIPT(get_tip_button) {
  line(1); ChooseButtons(self, argument[0], DeviceInUse());
  line(40); ResolveImage(self, v::button1, v::button_ind1);
  line(41); ResolveImage(self, v::button2, v::button_ind2);
  line(42); if (self[v::button1] != kNoButton) {
    if (self[v::button2] != kNoButton) {
      line(44); self[v::button_off2] = get_tip_button_offset(self[v::button1], self[v::button_ind1]) * self[v::txt_xscale];
      line(45); self[v::text_off] = get_tip_button_offset(self[v::button2], self[v::button_ind2]) * self[v::txt_xscale];
      line(46); if (self[v::button1] == self[v::tip_buttons_keyboard] && self[v::button2] == self[v::tip_buttons_keyboard]) {
        self[v::button_off2] -= 4 * self[v::txt_xscale];
      }
    } else {
      line(49); self[v::text_off] = get_tip_button_offset(self[v::button1], self[v::button_ind1]) * self[v::txt_xscale];
    }
  }
  return 0;
}
