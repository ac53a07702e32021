// ob_system, Begin Step: the view cache, the menu letters of the keyboard
// layout, the mouse pointer, and which device the player uses now: a key or
// mouse button gives the keyboard, any button or stick of a pad that pad.
#include "game/lang/Game.h"

namespace {

using namespace game;

constexpr int kMouseLeft = 1, kMouseRight = 2, kMouseMiddle = 3, kAnyKey = 1;
constexpr int kOtherConsoleA = 14, kOtherConsoleB = 15;
constexpr int kReticleSprite = 1277;

struct LayoutLetters {
  const char* up;
  const char* down;
  const char* left;
  const char* right;
  const char* loadout;
  const char* navigation;
};
constexpr LayoutLetters kLayouts[] = {{"W", "S", "A", "D", "E", "Q"}, {"Z", "S", "Q", "D", "E", "A"}};

void UseLayoutLetters() {
  for (int layout = 0; layout < 2; ++layout) {
    if (global[v::sys_key_type] != layout) continue;
    const LayoutLetters& letters = kLayouts[layout];
    global[v::key_up] = letters.up;
    global[v::key_down] = letters.down;
    global[v::key_left] = letters.left;
    global[v::key_right] = letters.right;
    global[v::key_loadout] = letters.loadout;
    global[v::key_navigation] = letters.navigation;
  }
}

// Mouse steering keeps the pointer in the window while the jet flies.
void KeepPointer(Instance& self) {
  if (global[v::controller] == "keyboard" && global[v::sys_key_banktype] == 1 && instance_exists(ob_player)) {
    if (self[v::reticle_timer] > 0) self[v::reticle_timer] -= 1;
    self[v::cursor_sprite] = kReticleSprite;
    if (self[v::os_type] == os_windows) {
      if (window_has_focus()) {
        display_mouse_lock(window_get_x(), window_get_y(), window_get_width(), window_get_height());
      } else {
        display_mouse_unlock();
      }
    }
  } else {
    self[v::cursor_sprite] = -1;
    if (self[v::os_type] == os_windows) display_mouse_unlock();
  }
}

bool KeyboardOrMouseUsed() {
  return keyboard_check_pressed(kAnyKey) > 0.5 || mouse_check_button_pressed(kMouseLeft) > 0.5 ||
         mouse_check_button_pressed(kMouseRight) > 0.5 || mouse_check_button_pressed(kMouseMiddle) > 0.5;
}

bool PadUsed(int pad) {
  for (int button : {gp_face1, gp_face2, gp_face3, gp_face4, gp_padd, gp_padl, gp_padr, gp_padu, gp_select,
                     gp_shoulderl, gp_shoulderlb, gp_shoulderr, gp_shoulderrb, gp_start, gp_stickl, gp_stickr}) {
    if (gamepad_button_check(pad, button) > 0.5) return true;
  }
  for (int axis : {gp_axislh, gp_axislv, gp_axisrh, gp_axisrv}) {
    if (gamepad_axis_value(pad, axis) < -0.3 || gamepad_axis_value(pad, axis) > 0.3) return true;
  }
  return false;
}

}  // namespace

GAME_EVENT(ob_system, Step, 1) {
  line(2); global[v::xview] = __view_get(0, 0);
  global[v::yview] = __view_get(1, 0);
  global[v::wview] = __view_get(2, 0);
  global[v::hview] = __view_get(3, 0);
  line(3); UseLayoutLetters();
  line(4); KeepPointer(self);
  line(5); const Value os = global[v::sys_os];
  if (os != os_console && os != kOtherConsoleA && os != kOtherConsoleB && KeyboardOrMouseUsed()) {
    global[v::controller] = "keyboard";
    gamepad_set_vibration(global[v::gamepadID], 0, 0);
  }
  // Every slot is examined: the highest one used this step wins.
  line(6); const Value pads = gamepad_get_device_count();
  for (int i = 0; pads > i; ++i) {
    if (PadUsed(i)) {
      global[v::controller] = "gamepad";
      global[v::gamepadID] = i;
    }
  }
}
