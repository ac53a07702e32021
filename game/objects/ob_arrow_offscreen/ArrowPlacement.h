// What every edge marker shares: its sprites by layout and distance band,
// its fading with distance, and its place just inside the view's edge on the
// line from the view centre to the point it marks.
#pragma once

#include "game/lang/Game.h"

namespace game::arrows {

// A marker's starting state: no point yet (its creator sets `papa`),
// hidden, a 5-fold pop-in; the caller gives its icon, colour, alpha floor
// and sprite type.
inline void StartMarker(Instance& self, double icon, double colour, double alphaOverride, double type) {
  self[v::papa] = -4;
  self[v::pad] = 0;
  self[v::inner] = 60;
  self[v::depth] = irandom_range(-5, 5) - 90;
  self[v::image_speed] = 0;
  self[v::image_alpha] = 0;
  self[v::spr_distance] = self[v::sprite_index];
  self[v::first_frame] = 1;
  self[v::xoff] = 0;
  self[v::yoff] = 0;
  self[v::icon] = icon;
  self[v::scale_mod] = 5;
  self[v::col] = colour;
  self[v::bplate_col] = 0;
  self[v::alpha_override] = alphaOverride;
  self[v::type] = type;
  // Full alpha until a jet gives the first distance.
  self[v::pdist] = 0;
}

struct ViewRect {
  Value x, y, w, h;
};
// View 0 as the cached globals hold it.
inline ViewRect CachedView() { return {global[v::xview], global[v::yview], global[v::wview], global[v::hview]}; }
// View 0 read from its camera.
inline ViewRect CurrentView() { return {__view_get(0, 0), __view_get(1, 0), __view_get(2, 0), __view_get(3, 0)}; }

// The sprites of the layout (the priority type has its own far arrow and
// backplate) and the inset from the edge.
inline void ChooseSprites(Instance& self, const Value& viewWidth) {
  const bool layout720 = bool(global[v::gui_720p]);
  const bool priority = self[v::type] == 1;
  self[v::pad] = (layout720 ? 22 : 23) * viewWidth / 960;
  self[v::spr_arrow1] = layout720 ? 463 : 461;
  self[v::spr_arrow2] = layout720 ? 467 : 465;
  self[v::spr_arrow3] = priority ? (layout720 ? 531 : 530) : (layout720 ? 470 : 469);
  self[v::spr_arrow_backplate] = priority ? (layout720 ? 529 : 528) : (layout720 ? 460 : 459);
}

// The arrow of the distance band (near, middle, far) and the fading from
// 500 to 3500 pixels, never below the marker's own floor.
inline void DistanceBand(Instance& self, const Value& papa) {
  if (instance_exists(ob_player)) {
    self[v::pdist] = point_distance(papa[v::x], papa[v::y], ob_player[v::x], ob_player[v::y]);
    self[v::spr_distance] = self[v::pdist] > 1400 ? Value(self[v::spr_arrow3])
                            : self[v::pdist] > 800 ? Value(self[v::spr_arrow2])
                                                   : Value(self[v::spr_arrow1]);
  }
  self[v::distance_alpha] = lerp(1, 0.2, clamp((self[v::pdist] - 500) / 3000, 0, 1));
  self[v::arrow_alpha] = max(self[v::alpha_override], self[v::distance_alpha]);
}

// Places the marker on the line from the view centre towards (tx, ty): twice
// the distance, less `inner` when far, else halved, clamped to the view
// inset by `pad` (vertical first). Hidden while the point is in view.
inline void PlaceOnEdge(Instance& self, const ViewRect& view, const Value& tx, const Value& ty) {
  self[v::src_x] = view.x + view.w / 2;
  self[v::src_y] = view.y + view.h / 2;
  const Value ox = tx - self[v::src_x], oy = ty - self[v::src_y];
  Value reach = 2 * point_distance(0, 0, ox, oy);
  Value ux = 0, uy = 0;
  if (reach != 0) {
    ux = ox / reach;
    uy = oy / reach;
  }
  reach = reach > 3 * self[v::inner] ? reach - self[v::inner] : reach / 2;
  if (uy < 0) reach = min(reach, (view.y + self[v::pad] - self[v::src_y]) / uy);
  if (uy > 0) reach = min(reach, (view.y + view.h - self[v::pad] - self[v::src_y]) / uy);
  if (ux < 0) reach = min(reach, (view.x + self[v::pad] - self[v::src_x]) / ux);
  if (ux > 0) reach = min(reach, (view.x + view.w - self[v::pad] - self[v::src_x]) / ux);
  self[v::x] = self[v::src_x] + ux * reach;
  self[v::y] = self[v::src_y] + uy * reach;
  const bool inView = view.x <= tx && tx <= view.x + view.w && view.y <= ty && ty <= view.y + view.h;
  self[v::image_alpha] = inView ? 0 : 1;
}

// The marker's place on the GUI layer.
inline void GuiPlace(Instance& self, const Value& viewWidth, const Value& viewHeight) {
  self[v::fac_w] = global[v::window_width] / viewWidth;
  self[v::fac_h] = global[v::window_height] / viewHeight;
  self[v::dx] = (self[v::x] - global[v::xview]) * self[v::fac_w];
  self[v::dy] = (self[v::y] - global[v::yview]) * self[v::fac_h];
}

// Backplate, far arrow, the distance band's arrow and the icon, all at the
// pop-in scale, turned by one degree; the caller has set the flash shader.
inline void DrawMarker(Instance& self, const Value& colour, const Value& backplateColour) {
  const Value s = self[v::scale_mod], a = self[v::arrow_alpha] * self[v::image_alpha];
  const Value frame = self[v::image_index], dx = self[v::dx], dy = self[v::dy];
  draw_sprite_ext(self[v::spr_arrow_backplate], frame, dx, dy, s, s, 1, backplateColour,
                  a * max(self[v::alpha_override], 0.7));
  draw_sprite_ext(self[v::spr_arrow3], frame, dx, dy, s, s, 1, colour, a);
  draw_sprite_ext(self[v::spr_distance], frame, dx, dy, s, s, 1, colour, a);
  draw_sprite_ext(457, self[v::icon], dx, dy, s, s, 1, colour, a);
  shader_reset();
}

}  // namespace game::arrows
