// The danger sign and the wrong-way sign on the main surface. The step
// chooses their sprites and stages; here they are drawn, their idle loops
// timed by the millisecond clock, and both give way to the mission banner.
#pragma once

#include "game/lang/Game.h"

namespace game::hud {

inline void DangerSign(Instance& self) {
  const Value x = self[v::danger_x] + self[v::hud_lerp_x], y = self[v::danger_y] + self[v::hud_lerp_y];
  if (global[v::danger_stage] > 0) {
    if (self[v::danger_sprite_stage] == 0) {
      DrawSpriteExtDirect(self[v::spr_danger], self[v::danger_sprite_glitch_index], x, y, 1, 1, 0, 16777215, 1);
    }
    if (self[v::danger_sprite_stage] == 1) {
      DrawSpriteExtDirect(self[v::spr_danger], self[v::current_time] / self[v::danger_speed], x, y, 1, 1, 0, 16777215,
                          1);
    }
  }
  // The glitch-out plays after the danger has passed.
  if (self[v::danger_sprite_stage] == 2) {
    DrawSpriteExtDirect(self[v::spr_danger], self[v::danger_sprite_glitch_index], x, y, 1, 1, 0, 16777215, 1);
  }
}

inline void WrongWayAt(Instance& self, const Value& frame) {
  const Value side = global[v::wrongway_side];
  const bool left = is_string(side) && side == "left";
  const Value x = left ? self[v::wrongway_left_x] : self[v::wrongway_right_x];
  const Value y = left ? self[v::wrongway_left_y] : self[v::wrongway_right_y];
  DrawSpriteExtDirect(self[v::spr_wrongway], frame, x, y, left ? 1 : -1, 1, 0, 16777215, 1);
}

inline void WrongWaySign(Instance& self) {
  if (global[v::wrongway_stage] > 0) {
    if (self[v::wrongway_sprite_stage] == 0) WrongWayAt(self, self[v::wrongway_sprite_glitch_index]);
    if (self[v::wrongway_sprite_stage] == 1) WrongWayAt(self, self[v::current_time] / 50);
  }
  if (self[v::wrongway_sprite_stage] == 2) WrongWayAt(self, self[v::wrongway_sprite_glitch_index]);
}

inline void WarningSigns(Instance& self) {
  if (self[v::wave_timer] < self[v::wave_max]) return;
  DangerSign(self);
  if (ob_player[v::started] == 1) WrongWaySign(self);
}

}  // namespace game::hud
