// The screen-effects controller's shared pieces: its surfaces (which can
// vanish whenever the display resets, so every user checks them first), the
// GUI coefficient, view 0's rectangle, and the glitch and defeat passes that
// both forms of the screen passes run.
#pragma once

#include "game/lang/Game.h"

namespace game::screen {

// Every full-screen pass works in this space and is stretched over view 0.
inline constexpr int kEffectWidth = 960, kEffectHeight = 540;
inline constexpr int kDisplacementSprite = 1275, kDefeatCoverSprite = 1280;
inline constexpr int kGlitchTintShader = 1, kTintShader = 2;

// Creates the surface a global names when it is missing.
inline void EnsureSurface(Slot surface, const Value& width, const Value& height) {
  if (!surface_exists(global[surface])) global[surface] = surface_create(width, height);
}
inline void EnsureEffectSurface(Slot surface) { EnsureSurface(surface, kEffectWidth, kEffectHeight); }

// A HUD surface follows the GUI layer's size: one of another size (after a
// window or GUI size change) is dropped and made anew.
inline void KeepGuiSized(Slot surface) {
  const Value current = global[surface];
  if (surface_exists(current) && surface_get_width(current) == global[v::gui_width] &&
      surface_get_height(current) == global[v::gui_height]) {
    return;
  }
  if (surface_exists(current)) surface_free(current);
  global[surface] = surface_create(global[v::gui_width], global[v::gui_height]);
}

inline void FreeIfExists(const Value& surface) {
  if (surface_exists(surface)) surface_free(surface);
}

// What the Room End and Game End let go; the lens surfaces stay for the next
// room.
inline void FreeOwnSurfaces() {
  FreeIfExists(global[v::surf_gameplay_gui]);
  FreeIfExists(global[v::surf_gameplay_gui_alpha]);
  FreeIfExists(global[v::surf_glitch]);
}

// Full screen scales the GUI to the display's width against a 1920-pixel
// design; a window keeps it at 1.
inline void UpdateGuiCoefficient() {
  global[v::gui_coff] = global[v::sys_fullscreen] == 1 ? display_get_width() / 1920 : Value(1);
}

struct ViewRect {
  Value x, y, w, h;
};
inline ViewRect View0() { return {__view_get(0, 0), __view_get(1, 0), __view_get(2, 0), __view_get(3, 0)}; }

inline void DrawStretched(const Value& surface, const ViewRect& view, const Value& colour, const Value& alpha) {
  draw_surface_stretched_ext(surface, view.x, view.y, view.w, view.h, colour, alpha);
}

inline bool GlitchEnabled(Instance& self) { return self[v::gl_alpha] == 1 && global[v::sys_shaders] == 1; }

// Where the glitch pass takes the application surface from: stretched into
// the 960 x 540 effect space, or as it is (the older form of the passes).
enum class GlitchSource { Stretched, Unscaled };

// Rolls the glitch timing and draws the application surface through the
// glitch shader into surf_glitch. Uniforms a frame does not set keep what the
// shader last received.
inline void GlitchPass(Instance& self, GlitchSource source) {
  EnsureEffectSurface(v::surf_glitch);
  surface_set_target(global[v::surf_glitch]);
  shader_set(self[v::GlitchShader]);
  texture_set_stage(self[v::uDispMap], sprite_get_texture(kDisplacementSprite, 0));
  const Value intensity = self[v::intensity];
  shader_set_uniform_f(self[v::uIntensity], intensity);
  shader_set_uniform_f(self[v::uSkyColor], 0.219607843137255, 0.752941176470588, 0.988235294117647, 1);
  const Value grow = self[v::delta_time] * intensity;
  self[v::glitchUp] += grow;
  self[v::glitchDown] += grow;
  self[v::flicker] += grow;
  if (self[v::flicker] > self[v::flickerTime]) {
    shader_set_uniform_f(self[v::uFilterRadius], random_range(-3, 3) * intensity);
    self[v::flicker] = 0;
    self[v::flickerTime] = random(1);
  }
  if (self[v::glitchUp] > self[v::glitchUpTime]) {
    shader_set_uniform_f(self[v::uFlipUp], random(1) - 0.1 * intensity < -0.00001 ? random(1) * intensity : Value(0));
    self[v::glitchUp] = 0;
    self[v::glitchUpTime] = random(1) / 10;
  }
  if (self[v::glitchDown] > self[v::glitchDownTime]) {
    shader_set_uniform_f(self[v::uFlipDown], random(1) - intensity < -0.00001 ? 1 - random(1) * intensity : Value(1));
    self[v::glitchDown] = 0;
    self[v::glitchDownTime] = random(1) / 10;
  }
  if (random(1) - 5 * intensity < -0.00001) {
    shader_set_uniform_f(self[v::uDisplace], random(1) * intensity);
    shader_set_uniform_f(self[v::uEffectScale], 1 - random(1) * intensity);
  } else {
    shader_set_uniform_f(self[v::uDisplace], 0);
  }
  if (source == GlitchSource::Stretched) {
    draw_surface_stretched(self[v::application_surface], 0, 0, kEffectWidth, kEffectHeight);
  } else {
    draw_surface(self[v::application_surface], 0, 0);
  }
  shader_reset();
  surface_reset_target();
}

// The defeat's look: a tinted glitch copy growing in strength and a
// darkening cover, drawn while the jet is dead or the objective failed.
inline void DefeatPass(Instance& self, const ViewRect& view, GlitchSource source) {
  if (GlitchEnabled(self)) {
    GlitchPass(self, source);
    shader_set(kGlitchTintShader);
    DrawStretched(global[v::surf_glitch], view, -1, self[v::bnw_intens]);
    shader_reset();
  }
  draw_sprite_ext(kDefeatCoverSprite, 0, view.x - 10, view.y - 10, 10, 10, 0, -1, self[v::bnw_black]);
}

// The slow-motion tint follows the jet's slow motion: in over 20 frames,
// out by `fadeOut` a frame.
inline void FadeSlowMotion(Instance& self, double fadeOut) {
  self[v::slowmo_alpha] = ob_player[v::cutscene_slowmo] ? min(self[v::slowmo_alpha] + 0.05, 1)
                                                        : max(self[v::slowmo_alpha] - fadeOut, 0);
}
// The black-and-white tint follows its request, ten frames each way.
inline void FadeBlackAndWhite(Instance& self) {
  if (self[v::use_bnw_shader] && self[v::bnw_alpha] < 1) self[v::bnw_alpha] += 0.1;
  if (!self[v::use_bnw_shader] && self[v::bnw_alpha] > 0) self[v::bnw_alpha] -= 0.1;
}

// The tints brighten a little under a flash, so that it still reads.
inline Value FlashBrightness() { return instance_exists(ob_flash) ? ob_flash[v::brightness] / 250 : Value(0); }
inline Value TintStrength() { return global[v::acc_flashing] ? Value(1) : Value(global[v::flashing_dull]); }

}  // namespace game::screen
