// ob_victoryscreen, Draw GUI: the results block's hold-to-continue and the
// mission caption's fade-in. Holding the confirm input (space or the pad's
// select button) counts once the prompt's 90-frame delay has passed; a
// full bar asks the Begin Step to leave the room.
#include "game/lang/Game.h"

GAME_EVENT(ob_victoryscreen, Draw, 64) {
  if (global[v::won] && ob_objective[v::show_surface]) {
    line(2); self[v::continue_delay_timer] -= 1;
    line(3); if (self[v::continue_delay_timer] < 0 &&
                 (keyboard_check(32) || gamepad_button_check(global[v::gamepadID], global[v::gamepad_select]))) {
      self[v::continue_timer] += 2;
    }
    line(5); if (self[v::continue_timer] > self[v::continue_timer_default]) self[v::continue_timer] -= 1;
    line(6); self[v::continue_backplate_size] =
        lerp(self[v::continue_backplate_size], self[v::continue_timer] > 0 ? Value(self[v::continue_backplate_size_max]) : Value(0), 0.2);
    line(7); if (self[v::continue_timer] >= self[v::continue_backplate_size_max]) {
      self[v::continue_timer] = self[v::continue_backplate_size_max];
      self[v::goto_next_room] = 1;
    }
  }
  line(10); self[v::level_name_alpha] = min(self[v::level_name_alpha] + 0.1, 1);
}
