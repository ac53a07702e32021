// ob_marker_rocket, End Step: the blink colour, the layout's sprite and
// inset, and the place just inside the view's edge towards the projectile;
// transparent while the projectile is in view or no longer warned of. A
// torpedo's marker keeps to the top or bottom edge. A projectile removed
// without its Destroy event takes its marker all the same.
#include "game/objects/ob_arrow_offscreen/ArrowPlacement.h"

namespace {

inline constexpr int kTorpedo = 126, kHeadingUp = 90;
inline constexpr int kTopFrame = 2, kBottomFrame = 3;

// Torpedoes run along the screen's height: their marker sits on the edge
// they come from and shows only while they are beyond it.
void TorpedoRule(game::Instance& self, const game::Value& papa) {
  using namespace game;
  if (papa[v::direction] != kHeadingUp) {
    self[v::y] = global[v::yview] + self[v::pad];
    self[v::visible] = papa[v::y] <= self[v::y];
    self[v::image_index] = kTopFrame;
  } else {
    self[v::y] = global[v::yview] + global[v::hview] - self[v::pad];
    self[v::visible] = papa[v::y] >= self[v::y];
    self[v::image_index] = kBottomFrame;
  }
  self[v::x] = clamp(papa[v::x], global[v::xview] + self[v::pad], global[v::xview] + global[v::wview] - self[v::pad]);
}

}  // namespace

GAME_EVENT(ob_marker_rocket, Step, 2) {
  if (!instance_exists(self[v::papa])) {
    instance_destroy();
    return;
  }
  const Value papa = self[v::papa];
  self[v::color] = merge_colour(-1, 255, self[v::i]);
  line(2); const bool layout720 = bool(global[v::gui_720p]);
  self[v::pad] = (layout720 ? 30 : 32) * global[v::wview] / 960;
  self[v::sprite_index] = layout720 ? 454 : 453;
  line(3); game::arrows::PlaceOnEdge(self, game::arrows::CachedView(), papa[v::x], papa[v::y]);
  line(8); if (self[v::image_alpha] == 1 && !(papa[v::dead_chance] < papa[v::dead_chance_max])) self[v::image_alpha] = 0;
  line(9); if (ob_player[v::hp] <= 0 || ob_player[v::dead] == 1) self[v::visible] = false;
  line(10); if (papa[v::object_index] == kTorpedo) TorpedoRule(self, papa);
}
