// ob_sys_scroll, Step: the world speed eases a tenth of the way to its
// target each step: the base speed, plus a pixel per step for every 40 pixels
// the jet flies ahead of a line 200 pixels left of the controller. A jet
// heading away from straight right is pushed back harder and falls less.
// The particles in flight drift with the world.
#include "game/lang/Game.h"

GAME_EVENT(ob_sys_scroll, Step, 0) {
  // Without a jet (gone, or not placed) nothing is ahead of the line and the
  // push keeps its last value, where reading the jet would stop the game.
  const bool jet = instance_exists(ob_player);
  line(1); if (self[v::scroll_speed] != 0 && jet) {
    line(2); with (ob_player) {
      self[v::gravity_scroll_compensate] =
          abs(angle_difference(self[v::image_angle], 0) / 180) * 0.1 * 0.9 * other[v::scroll_multiplier];
    }
    line(3); self[v::scroll_speed_player_angle] =
        abs(angle_difference(ob_player[v::image_angle], 0) / 30) * self[v::scroll_multiplier];
  }
  line(5); const Value lineX = self[v::x] - 200;
  Value target = self[v::scroll_speed_default] * self[v::scroll_multiplier];
  line(6); if (jet && !(ob_player[v::x] < lineX)) {
    line(7); target = (self[v::scroll_speed_default] - abs(ob_player[v::x] - lineX) / 40) * self[v::scroll_multiplier];
  }
  line(8); self[v::scroll_speed] = lerp(self[v::scroll_speed], target, 0.1);
  line(9); self[v::scroll_offset] += self[v::scroll_speed] * 2;
  line(10); for (const Slot type : {v::pt_thrusteff, v::pt_effectcrash_trail, v::ptexplos, v::ptexplos2, v::ptexplos3}) {
    part_type_gravity(global[type], self[v::scroll_speed] * self[v::part_speed_mod], 0);
  }
}
