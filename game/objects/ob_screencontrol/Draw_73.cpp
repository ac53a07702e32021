// ob_screencontrol, Draw End: the screen passes over the room view, in the
// 960 x 540 effect space stretched over view 0: the live glitch while the
// jet is shaken, the lens flares, the defeat's glitch and darkening, then
// the slow-motion and black-and-white tints from a copy of the screen.
#include "game/objects/ob_screencontrol/ScreenControl.h"

namespace {

using namespace game;
using namespace game::screen;

bool PlayerAlive() { return instance_exists(ob_player) && ob_player[v::dead] == 0; }

// While the jet lives the glitch follows the blasts; the request decays by
// 0.01 a frame and never exceeds 2.
void FollowBlastStrength(Instance& self) {
  if (PlayerAlive()) self[v::intensity] = global[v::glitch_blastshake_intensity];
  if (global[v::glitch_blastshake_intensity] > 0) {
    global[v::glitch_blastshake_intensity] = clamp(global[v::glitch_blastshake_intensity] - 0.01, 0, 2);
  }
}

bool TintsWanted(Instance& self) {
  return ob_player[v::cutscene_slowmo] || self[v::use_bnw_shader] || self[v::bnw_alpha] > 0 ||
         self[v::slowmo_alpha] > 0;
}

void CopyScreenForTints(Instance& self) {
  if (!surface_exists(self[v::dsurf])) self[v::dsurf] = surface_create(kEffectWidth, kEffectHeight);
  surface_set_target(self[v::dsurf]);
  draw_clear_alpha(c_white, 0);
  draw_surface_stretched(self[v::application_surface], 0, 0, kEffectWidth, kEffectHeight);
  surface_reset_target();
}

void DrawTint(Instance& self, const Value& cap, const Value& alpha, const ViewRect& view) {
  shader_set(kTintShader);
  shader_set_uniform_f(self[v::slowmo_cap], cap);
  shader_set_uniform_f(self[v::slowmo_str], TintStrength());
  draw_surface_stretched_ext(self[v::dsurf], global[v::xview], global[v::yview], view.w, view.h, c_white, alpha);
  shader_reset();
}

}  // namespace

GAME_EVENT(ob_screencontrol, Draw, 73) {
  FollowBlastStrength(self);
  line(5); EnsureEffectSurface(v::surf_glitch);
  EnsureEffectSurface(v::surf_lens_overlay);
  const ViewRect view = View0();
  line(8); if (global[v::glitch_blastshake_intensity] > 0.03 && PlayerAlive()) {
    line(9); if (GlitchEnabled(self)) GlitchPass(self, GlitchSource::Stretched);
    // Without the pass the surface shows what it last held.
    line(10); DrawStretched(global[v::surf_glitch], view, -1, 1);
  }
  line(13); draw_set_blend_mode(bm_add);
  DrawStretched(global[v::surf_lens_overlay], view, c_white, 1);
  draw_set_blend_mode(bm_normal);
  line(17); if (instance_exists(ob_player) && (ob_player[v::dead] == 1 || global[v::objective_failed] == 1)) {
    line(18); DefeatPass(self, view, GlitchSource::Stretched);
  }
  line(25); if (!instance_exists(ob_player)) return;  // the tints hold still without a jet
  if (TintsWanted(self)) CopyScreenForTints(self);
  line(32); FadeSlowMotion(self, 0.25);
  line(33); if (self[v::slowmo_alpha] > 0) {
    self[v::_b] = FlashBrightness();
    DrawTint(self, 0.25 - self[v::_b] * 0.5, self[v::slowmo_alpha], view);
  }
  line(41); FadeBlackAndWhite(self);
  line(43); if (self[v::bnw_alpha] > 0) DrawTint(self, 0.1, self[v::bnw_alpha], view);
}
