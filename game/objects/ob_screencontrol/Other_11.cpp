// ob_screencontrol, User Event 1: the older form of the screen passes,
// straight from the application surface: slow motion, black-and-white, the
// defeat, then the HUD stretched over the view. Nothing raises it now.
#include "game/objects/ob_screencontrol/ScreenControl.h"

namespace {

using namespace game;
using namespace game::screen;

void DrawScreenTinted(Instance& self, const Value& cap, const Value& alpha, const ViewRect& view) {
  shader_set(kTintShader);
  shader_set_uniform_f(self[v::slowmo_cap], cap);
  draw_surface_ext(self[v::application_surface], view.x, view.y, 1, 1, 0, -1, alpha);
  shader_reset();
}

}  // namespace

GAME_EVENT(ob_screencontrol, Other, 11) {
  const ViewRect view = View0();
  if (instance_exists(ob_player)) {
    line(2); FadeSlowMotion(self, 0.05);
    line(3); if (self[v::slowmo_alpha] > 0) {
      self[v::_b] = FlashBrightness();
      DrawScreenTinted(self, 0.25 - self[v::_b] * 0.25, self[v::slowmo_alpha], view);
    }
    line(10); FadeBlackAndWhite(self);
    line(12); if (self[v::bnw_alpha] > 0) DrawScreenTinted(self, 0.35, self[v::bnw_alpha], view);
    line(17); if (ob_player[v::dead] == 1) DefeatPass(self, view, GlitchSource::Unscaled);
  }
  line(24); if (global[v::show_gameplay_interface] >= 0 && surface_exists(global[v::surf_gameplay_gui])) {
    DrawStretched(global[v::surf_gameplay_gui], view, c_white, 1);
  }
}
