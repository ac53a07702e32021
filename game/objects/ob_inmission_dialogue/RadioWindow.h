// The radio window's layout and border rectangles, recomputed every frame
// from the GUI size and layout flag.
#pragma once

#include "game/lang/Game.h"

namespace game::radio {

struct Box {
  Value left, top, right, bottom;
};

inline Box Lerp(const Box& from, const Box& to, const Value& t) {
  return {lerp(from.left, to.left, t), lerp(from.top, to.top, t), lerp(from.right, to.right, t),
          lerp(from.bottom, to.bottom, t)};
}

inline void SetBorder(Instance& self, const Box& box) {
  self[v::border_x][0] = box.left;
  self[v::border_y][0] = box.top;
  self[v::border_x][1] = box.right;
  self[v::border_y][1] = box.bottom;
}

inline void Layout(Instance& self) {
  const bool wide = global[v::gui_720p] != 0;
  self[v::box_start][0] = wide ? 0.17 : 0.165;
  self[v::box_start][1] = wide ? 0.1 : 0.09;
  self[v::box_end][0] = 0.82;
  self[v::box_end][1] = wide ? 0.26 : 0.25;
  self[v::name_x] = global[v::window_width] * self[v::box_start][0];
  self[v::name_y] = global[v::window_height] * (wide ? 0.03 : 0.04) + 3;
  self[v::name_szone] = wide ? 6 : 4;
  self[v::fac_w] = wide ? 1.5 : 1;
  self[v::fac_h] = wide ? 1.5 : 1;
  self[v::sprite_size_mod] = wide ? 3 : 2;
  self[v::call_size] = wide ? 2 : 1;
  self[v::call_sprite] = wide ? 1151 : 1150;
  self[v::corner_sprite] = wide ? 1148 : 1149;
  self[v::portrait_x] = global[v::window_width] * 0.1;
  self[v::portrait_y] = global[v::window_height] * 0.16;
}

inline Box CallBox(Instance& self) {
  const Value px = self[v::portrait_x], py = self[v::portrait_y], cs = self[v::call_size];
  return {px - 40 * cs, py - 15 * cs, px + 40 * cs, py + 15 * cs};
}

inline Box PortraitBox(Instance& self) {
  const Value px = self[v::portrait_x], py = self[v::portrait_y];
  return {px - 55 * self[v::fac_w], py - 60 * self[v::fac_h], px + 55 * self[v::fac_w], py + 60 * self[v::fac_h]};
}

inline Box OpenBox(Instance& self) {
  Box box = PortraitBox(self);
  box.right = global[v::window_width] - global[v::window_width] * 0.16;
  return box;
}

}  // namespace game::radio
