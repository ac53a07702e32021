// ob_arrow_offscreen, End Step: the pop-in, the sprites of the layout and
// the distance band, and the place just inside the view's edge on the line
// from the view centre to the unit; hidden while the unit is in view.
#include "game/lang/Game.h"

GAME_EVENT(ob_arrow_offscreen, Step, 2) {
  // The unit may be gone since the Step (destroyed by a later Step event).
  if (!instance_exists(self[v::papa])) {
    instance_destroy();
    return;
  }
  const Value papa = self[v::papa];
  line(2); if (instance_exists(ob_player)) {
    if (!ob_player[v::started]) {
      self[v::scale_mod] = min(self[v::scale_mod], 5);
    } else if (ob_player[v::started] == 1 && self[v::visible]) {
      self[v::scale_mod] = lerp(self[v::scale_mod], 1, 0.3);
    }
  }
  line(8); const bool layout720 = bool(global[v::gui_720p]);
  const bool priority = self[v::type] == 1;
  self[v::pad] = (layout720 ? 22 : 23) * global[v::wview] / 960;
  self[v::spr_arrow1] = layout720 ? 463 : 461;
  self[v::spr_arrow2] = layout720 ? 467 : 465;
  self[v::spr_arrow3] = priority ? (layout720 ? 531 : 530) : (layout720 ? 470 : 469);
  self[v::spr_arrow_backplate] = priority ? (layout720 ? 529 : 528) : (layout720 ? 460 : 459);
  line(15); if (instance_exists(ob_player)) {
    self[v::pdist] = point_distance(papa[v::x], papa[v::y], ob_player[v::x], ob_player[v::y]);
    self[v::spr_distance] = self[v::pdist] > 1400 ? Value(self[v::spr_arrow3])
                            : self[v::pdist] > 800 ? Value(self[v::spr_arrow2])
                                                   : Value(self[v::spr_arrow1]);
  }
  line(20); self[v::distance_alpha] = lerp(1, 0.2, clamp((self[v::pdist] - 500) / 3000, 0, 1));
  line(21); self[v::arrow_alpha] = max(self[v::alpha_override], self[v::distance_alpha]);
  line(22); self[v::src_x] = global[v::xview] + global[v::wview] / 2;
  self[v::src_y] = global[v::yview] + global[v::hview] / 2;
  line(24); const Value tx = papa[v::x] + self[v::xoff], ty = papa[v::y] + self[v::yoff];
  const Value ox = tx - self[v::src_x], oy = ty - self[v::src_y];
  Value reach = 2 * point_distance(0, 0, ox, oy);
  Value ux = 0, uy = 0;
  if (reach != 0) {
    ux = ox / reach;
    uy = oy / reach;
  }
  line(31); reach = reach > 3 * self[v::inner] ? reach - self[v::inner] : reach / 2;
  line(32); if (uy < 0) reach = min(reach, (global[v::yview] + self[v::pad] - self[v::src_y]) / uy);
  if (uy > 0) reach = min(reach, (global[v::yview] + global[v::hview] - self[v::pad] - self[v::src_y]) / uy);
  if (ux < 0) reach = min(reach, (global[v::xview] + self[v::pad] - self[v::src_x]) / ux);
  if (ux > 0) reach = min(reach, (global[v::xview] + global[v::wview] - self[v::pad] - self[v::src_x]) / ux);
  line(36); self[v::x] = self[v::src_x] + ux * reach;
  self[v::y] = self[v::src_y] + uy * reach;
  line(38); const bool inView = global[v::xview] <= tx && tx <= global[v::xview] + global[v::wview] &&
                                global[v::yview] <= ty && ty <= global[v::yview] + global[v::hview];
  self[v::image_alpha] = inView ? 0 : 1;
  line(41); if (papa[v::dead] == 1) {
    instance_destroy();
    return;
  }
  line(42); if (ob_player[v::dead] == 1) self[v::visible] = false;
  line(43); if (ob_player[v::started] != 1) self[v::image_alpha] = 0;
}
