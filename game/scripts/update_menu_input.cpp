// update_menu_input: keyboard, d-pad and left stick as menu steps with an
// accelerating repeat; sets the caller's input_up/down/left/right for this
// step. Call once per step.
#include "game/lang/Game.h"

namespace {

using namespace game;

Value Key(int key) { return Value(keyboard_check(key)); }

// One axis: fires `positive` or `negative` on the first held step and then
// whenever the running interval has passed; the interval shrinks with each
// repeat and is restored on a neutral step.
template <typename Place>
void StepAxis(Instance& self, const Value& axis, Place timer, Place current, Place positive, Place negative) {
  if (axis > self[v::input_deadzone]) {
    if (self[timer] == 0) self[positive] = 1;
    self[timer] += 1;
  } else if (axis < -self[v::input_deadzone]) {
    if (self[timer] == 0) self[negative] = 1;
    self[timer] += 1;
  } else {
    self[timer] = 0;
    self[current] = self[v::input_time_max];
  }
  if (self[timer] > self[current]) {
    self[timer] = 0;
    self[current] = clamp(self[current] - self[v::input_time_step], self[v::input_time_min], self[v::input_time_max]);
  }
}

}  // namespace

GAME_SCRIPT(update_menu_input) {
  Value pad = global[v::gamepadID];
  line(2); self[v::input_up] = 0;
  self[v::input_down] = 0;
  self[v::input_right] = 0;
  self[v::input_left] = 0;
  line(3); self[v::input_vert] = Key('W') + Key('Z') + Key(vk_up) + gamepad_button_check(pad, gp_padu) - Key('S') -
                                 Key(vk_down) - gamepad_button_check(pad, gp_padd) - gamepad_axis_value(pad, gp_axislv);
  line(4); self[v::input_hori] = Key('D') + Key(vk_right) + gamepad_button_check(pad, gp_padr) - Key('A') - Key('Q') -
                                 Key(vk_left) - gamepad_button_check(pad, gp_padl) + gamepad_axis_value(pad, gp_axislh);
  line(5); if (self[v::pause_input_delay] >= 0) {
    line(6); if (abs(self[v::input_vert]) < 0.1) self[v::pause_input_delay] = -1;
    else return 0;
  }
  line(8); StepAxis(self, self[v::input_vert], v::input_vert_timer, v::input_vert_timer_cur, v::input_up, v::input_down);
  line(9); StepAxis(self, self[v::input_hori], v::input_hori_timer, v::input_hori_timer_cur, v::input_right, v::input_left);
  return 0;
}
