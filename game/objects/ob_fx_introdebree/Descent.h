// What the intro debris and the nuke warhead share: the 45-degree descent
// onto a target point, the three-line trail once past the entry point and
// the red and orange flame layers that ease away behind the falling piece.
#pragma once

#include "game/lang/Game.h"

namespace game::effects {

// shift_x and shift_y fall together by spd and never go below 0.
inline void Descend(Instance& self) {
  if (self[v::shift_x] > 0) {
    self[v::shift_x] -= self[v::spd];
    self[v::shift_y] -= self[v::spd];
  }
  if (self[v::shift_x] < 0 || self[v::shift_y] < 0) {
    self[v::shift_x] = 0;
    self[v::shift_y] = 0;
  }
}

inline void PlaceOnTarget(Instance& self) {
  self[v::final_x] = self[v::target_x] - self[v::shift_x];
  self[v::final_y] = self[v::target_y] - self[v::shift_y];
}

// The whole path faintly, its last half brighter, its last sixth brightest;
// `widths` are the line widths of the three (1 each for plain lines).
inline void DrawTrail(Instance& self, const int (&widths)[3]) {
  if (!(self[v::shift_y] < self[v::entry_point])) return;
  const Value entry = self[v::entry_point], endX = self[v::final_x] - 1, endY = self[v::final_y] - 1;
  const auto segment = [&](const Value& fromX, const Value& fromY, const Value& alpha, int width) {
    draw_set_alpha(alpha);
    if (width == 1) {
      draw_line(fromX, fromY, endX, endY);
    } else {
      draw_line_width(fromX, fromY, endX, endY, width);
    }
    draw_set_alpha(1);
  };
  segment(self[v::target_x] - entry, self[v::target_y] - entry, self[v::trail_alpha] / 3, widths[0]);
  self[v::trail_cutoff] = (entry - self[v::shift_y]) / 2;
  segment(self[v::final_x] - self[v::trail_cutoff], self[v::final_y] - self[v::trail_cutoff],
          self[v::trail_alpha] / 2, widths[1]);
  self[v::trail_cutoff] = (entry - self[v::shift_y]) / 6;
  segment(self[v::final_x] - self[v::trail_cutoff], self[v::final_y] - self[v::trail_cutoff], self[v::trail_alpha],
          widths[2]);
}

// Past the entry point: the piece's lit sprite and the flames, turning from
// 270 degrees to 0 and shrinking.
inline void DrawFlames(Instance& self, int litSprite) {
  if (!(self[v::shift_y] < self[v::entry_point])) return;
  self[v::rot] = lerp(self[v::rot], 0, 0.2);
  self[v::sprite] = litSprite;
  self[v::ver_mod1] = lerp(self[v::ver_mod1], 0, 0.05);
  self[v::hor_mod1] = lerp(self[v::hor_mod1], 0, 0.05);
  self[v::ver_mod2] = lerp(self[v::ver_mod2], 0, 0.05);
  self[v::hor_mod2] = lerp(self[v::hor_mod2], 0, 0.05);
  const Value flicker = self[v::flicker_random], fx = self[v::final_x] + 3, fy = self[v::final_y] + 3;
  const Value rot = self[v::rot];
  draw_set_blend_mode(1);
  DrawSpriteExtDirect(1294, 0, fx, fy, self[v::ver_mod1] * flicker, self[v::hor_mod1] * flicker, rot, 255, 1);
  DrawSpriteExtDirect(1294, 0, fx, fy, self[v::ver_mod2] * flicker, self[v::hor_mod2] * flicker, rot, 255, 1);
  DrawSpriteExtDirect(1294, 0, fx, fy, self[v::ver_mod1] / 2 * flicker, self[v::hor_mod1] / 2 * flicker, rot,
                      4235519, 1);
  DrawSpriteExtDirect(1294, 0, fx, fy, self[v::ver_mod2] / 2 * flicker, self[v::hor_mod2] / 2 * flicker, rot,
                      4235519, 1);
  draw_set_blend_mode(0);
}

}  // namespace game::effects
