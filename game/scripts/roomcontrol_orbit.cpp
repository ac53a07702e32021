// roomcontrol_orbit(set_up): the black knight's room in orbit. No layer rows
// and no horizon: a grid of two star tiles around the view that shift a
// little with the focus across the room, the earth pair just past the view's
// lower right corner, and the room's edges darkened by a subtractive blend
// that leaves the target's alpha alone. A long start slide (2700 pixels,
// 0.5 % per draw call) carries the tiles and the earth into place.
#include "game/scripts/LayeredBackdrop.h"

namespace {
using namespace game;

constexpr int kFarStars = 605, kNearStars = 606, kEarthGlow = 604, kEarth = 603;

void SetUp(Instance& self) {
  global[v::location] = "orbit";
  self[v::shift_timer] = backdrop::InTwinJetsRoom(self) ? 45 : 1350;
  self[v::static_shift] = self[v::shift_timer] * 2;
  self[v::static_shift_final] = self[v::static_shift];
  self[v::back_color_lo] = make_colour_rgb(16, 17, 28);
  self[v::back_color_hi] = make_colour_rgb(16, 17, 28);
  self[v::focus_view] = 0;
  self[v::focus_x] = 0;
  self[v::focus_y] = 0;
}

void FocusAndSlide(Instance& self) {
  backdrop::ChooseFocus(self, backdrop::Focus::kCurrentView);
  self[v::focus_x] = backdrop::ViewCentreX(self[v::focus_view]) + self[v::static_shift];
  self[v::focus_y] = backdrop::ViewBottom(self[v::focus_view]);
  backdrop::DecayRoomShift(self, backdrop::InTwinJetsRoom(self) ? 0.0001 : 0.005);
  self[v::xt] = 1 - self[v::focus_x] / self[v::room_width];
  self[v::yt] = 1 - self[v::focus_y] / self[v::room_height];
}

void ReadFocusCorner(Instance& self) {
  self[v::_xview] = __view_get(0, self[v::focus_view]);
  self[v::_yview] = __view_get(1, self[v::focus_view]);
}

// Sixteen cells of 921 × 426 around the view; the near stars shift four
// times as far as the far ones.
void DrawStars(Instance& self) {
  for (self[v::xx] = -2; self[v::xx] <= 1; self[v::xx] += 1) {
    for (self[v::yy] = -2; self[v::yy] <= 1; self[v::yy] += 1) {
      const Value x = self[v::_xview] + global[v::wview] / 2 - 540 + 921 * self[v::xx];
      const Value y = self[v::_yview] + global[v::hview] / 2 - 270 + 426 * self[v::yy];
      DrawSpriteDirect(kFarStars, 0, x + 20 * self[v::xt], y + 20 * self[v::yt]);
      DrawSpriteDirect(kNearStars, 0, x + 80 * self[v::xt], y + 80 * self[v::yt]);
    }
  }
}

// Never left of or above the view's lower right corner (plus a pixel).
void DrawEarth(Instance& self) {
  self[v::eX] = max(self[v::_xview] + global[v::wview] / 2 + 545 + 128 * self[v::xt],
                    self[v::_xview] + global[v::wview] + 1);
  self[v::eY] = max(self[v::_yview] + global[v::hview] / 2 + 275 + 128 * self[v::yt],
                    self[v::_yview] + global[v::hview] + 1);
  DrawSpriteDirect(kEarthGlow, 0, self[v::eX], self[v::eY]);
  DrawSpriteDirect(kEarth, 0, self[v::eX], self[v::eY]);
}

// White 100 pixels outside each room edge, black 150 inside, subtracted:
// the picture keeps 40 % at the edge itself and is untouched deeper in.
void DarkenRoomEdges(Instance& self) {
  gpu_set_colorwriteenable(1, 1, 1, 0);
  self[v::eW] = 150;
  draw_set_alpha(1);
  draw_set_blend_mode(bm_subtract);
  const Value left = global[v::xview] - 1, right = global[v::xview] + global[v::wview] + 1;
  const Value top = global[v::yview] - 1, bottom = global[v::yview] + global[v::hview] + 1;
  const Value w = self[v::eW], roomW = self[v::room_width], roomH = self[v::room_height];
  draw_rectangle_color(left, -100, right, w, c_white, c_white, c_black, c_black, false);
  draw_rectangle_color(left, roomH + 100, right, roomH - w, c_black, c_black, c_white, c_white, false);
  draw_rectangle_color(-100, top, w, bottom, c_white, c_black, c_black, c_white, false);
  draw_rectangle_color(roomW + 100, top, roomW - w, bottom, c_black, c_white, c_white, c_black, false);
  draw_set_blend_mode(bm_normal);
  gpu_set_colorwriteenable(1, 1, 1, 1);
}

void Draw(Instance& self) {
  FocusAndSlide(self);
  ReadFocusCorner(self);
  DrawStars(self);
  ReadFocusCorner(self);
  DrawEarth(self);
  // The black-and-white screen pass has edges of its own.
  self[v::draw_edges] = 1;
  if (instance_exists(ob_screencontrol) && ob_screencontrol[v::use_bnw_shader]) self[v::draw_edges] = 0;
  if (self[v::draw_edges]) DarkenRoomEdges(self);
}
}  // namespace

GAME_SCRIPT(roomcontrol_orbit) {
  const Value setUp = argument[0];
  if (setUp) SetUp(self);
  if (!setUp) Draw(self);
  return 0;
}
